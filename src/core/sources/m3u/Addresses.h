#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

namespace vesk
{

// Where one address lies in its Addresses' bytes; addresses are never empty, so an empty span is none.
struct AddressSpan {
    qsizetype offset = 0;
    qsizetype size = 0;

    bool isNull() const { return size == 0; }
};

// The stream addresses of a playlist by id, kept as UTF-8 one after the other in one growing buffer: a
// large playlist's addresses are most of its memory, and one string each would double them (UTF-16) and
// add an allocation per item. An address is decoded only when asked for, which is when an item plays.
template <class Key> class Addresses
{
public:
    // Keeps `utf8` (valid UTF-8) and tells where; the span is then given to an id in spans().
    AddressSpan keep(QByteArrayView utf8)
    {
        const AddressSpan span { m_bytes.size(), utf8.size() };
        m_bytes.append(utf8);
        return span;
    }

    QHash<Key, AddressSpan> &spans() { return m_spans; }

    // The address of `id`; empty when there is none.
    QString value(const Key &id) const
    {
        const auto found = m_spans.constFind(id);
        return found == m_spans.cend() ? QString() : QString::fromUtf8(m_bytes.constData() + found->offset, found->size);
    }

    qsizetype size() const { return m_spans.size(); }
    QList<Key> keys() const { return m_spans.keys(); }
    auto cbegin() const { return m_spans.cbegin(); }
    auto cend() const { return m_spans.cend(); }

    // The same ids with the same addresses.
    friend bool operator==(const Addresses &a, const Addresses &b)
    {
        if (a.size() != b.size())
            return false;
        for (auto it = a.cbegin(); it != a.cend(); ++it) {
            if (!b.m_spans.contains(it.key()) || a.value(it.key()) != b.value(it.key()))
                return false;
        }
        return true;
    }

    // Gives back the room the buffer grew into beyond its last address.
    void squeeze() { m_bytes.squeeze(); }

private:
    QByteArray m_bytes;
    QHash<Key, AddressSpan> m_spans;
};

} // namespace vesk
