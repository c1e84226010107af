#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <algorithm>

namespace vesk
{

// Where one address lies in its Addresses' blocks; addresses are never empty, so an empty span is none.
struct AddressSpan {
    qint32 block = 0;
    qint32 offset = 0; // within a block: an address longer than a block has one of its own
    qsizetype size = 0;

    bool isNull() const { return size == 0; }
};

// The stream addresses of a playlist by id, kept as UTF-8 one after the other in blocks of 256 KB: a
// large playlist's addresses are most of its memory, and one string each would double them (UTF-16) and
// add an allocation per item. Blocks are never grown or copied. An address is decoded only when asked
// for, which is when an item plays.
template <class Key> class Addresses
{
public:
    static constexpr qsizetype blockBytes = 256 * 1024;

    // Keeps `utf8` (valid UTF-8) and tells where; the span is then given to an id in spans().
    AddressSpan keep(QByteArrayView utf8)
    {
        if (m_blocks.isEmpty() || m_blocks.back().capacity() - m_blocks.back().size() < utf8.size()) {
            m_blocks.append(QByteArray());
            m_blocks.back().reserve(std::max(blockBytes, utf8.size()));
        }
        QByteArray &block = m_blocks.back();
        const AddressSpan span { qint32(m_blocks.size() - 1), qint32(block.size()), utf8.size() };
        block.append(utf8);
        return span;
    }

    QHash<Key, AddressSpan> &spans() { return m_spans; }

    // The address of `id`; empty when there is none.
    QString value(const Key &id) const
    {
        const auto found = m_spans.constFind(id);
        if (found == m_spans.cend())
            return QString();
        return QString::fromUtf8(m_blocks[found->block].constData() + found->offset, found->size);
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
    QList<QByteArray> m_blocks;
    QHash<Key, AddressSpan> m_spans;
};

} // namespace vesk
