#pragma once

#include "models/LoadArena.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <cstring>
#include <memory>

namespace vesk
{

// Where one address lies in its Addresses' arena; addresses are never empty, so an empty span is none.
struct AddressSpan {
    const char *data = nullptr;
    qsizetype size = 0;

    bool isNull() const { return size == 0; }
};

// The stream addresses of a playlist by id, kept as UTF-8 one after the other in an arena (LoadArena) that
// lives as long as any copy of them: a large playlist's addresses are most of its memory, and one string
// each would double them (UTF-16) and add an allocation per item. An address is decoded only when asked
// for, which is when an item plays.
template <class Key> class Addresses
{
public:
    // Keeps `utf8` (valid UTF-8) and tells where; the span is then given to an id in spans().
    AddressSpan keep(QByteArrayView utf8)
    {
        if (!m_arena)
            m_arena = std::make_shared<LoadArena>();
        char *data = static_cast<char *>(m_arena->allocate(size_t(utf8.size()), 1));
        std::memcpy(data, utf8.data(), size_t(utf8.size()));
        return AddressSpan { data, utf8.size() };
    }

    QHash<Key, AddressSpan> &spans() { return m_spans; }
    // Every address is in (LoadArena::finish).
    void finish()
    {
        if (m_arena)
            m_arena->finish();
    }

    // The address of `id`; empty when there is none.
    QString value(const Key &id) const
    {
        const auto found = m_spans.constFind(id);
        if (found == m_spans.cend())
            return QString();
        return QString::fromUtf8(found->data, found->size);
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

private:
    std::shared_ptr<LoadArena> m_arena; // shared by copies, which refer to the same bytes
    QHash<Key, AddressSpan> m_spans;
};

} // namespace vesk
