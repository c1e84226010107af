#pragma once

#include <QList>
#include <QSet>

namespace vesk
{

// A set of catalogue ids that keeps the order in which they were added (favourites).
class IdSet
{
public:
    bool contains(qint64 id) const { return m_members.contains(id); }
    qsizetype size() const { return m_order.size(); }
    bool isEmpty() const { return m_order.isEmpty(); }
    const QList<qint64> &toList() const { return m_order; }

    // Adds at the end; an id already present keeps its place.
    void insert(qint64 id)
    {
        if (!m_members.contains(id)) {
            m_members.insert(id);
            m_order.append(id);
        }
    }

    void remove(qint64 id)
    {
        if (m_members.remove(id))
            m_order.removeOne(id);
    }

    // Removes the id when present, otherwise adds it at the end.
    void toggle(qint64 id)
    {
        if (contains(id))
            remove(id);
        else
            insert(id);
    }

    QList<qint64>::const_iterator begin() const { return m_order.cbegin(); }
    QList<qint64>::const_iterator end() const { return m_order.cend(); }

private:
    QList<qint64> m_order;
    QSet<qint64> m_members;
};

} // namespace vesk
