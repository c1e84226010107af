#pragma once

#include <QHash>
#include <QString>

namespace vesk
{

// Gives each address the first id from a start id on (its stable id, counting modulo 2^52) that its map
// does not hold yet, and records the address there: an address listed twice takes the next id. Probing one
// id at a time costs n^2/2 for n copies of one address, so every taken id that a probe passed remembers
// where that probe ended, and later probes jump over whole runs of taken ids. The ids are exactly those of
// the one-at-a-time probe. An address is anything that tells a null one (none) from a real one: a QString,
// an AddressSpan.
template <class Key, class ToKey, class Address = QString> class FreeIds
{
public:
    static constexpr qint64 idSpace = qint64(1) << 52;

    FreeIds(QHash<Key, Address> &urls, ToKey toKey)
        : m_urls(urls)
        , m_toKey(toKey)
    {
    }

    Key add(qint64 start, const Address &url)
    {
        for (qint64 id = start;; id = following(id)) {
            Key key = m_toKey(id);
            Address &slot = m_urls[key]; // addresses are never empty, so a null slot is a new one
            if (slot.isNull()) {
                slot = url;
                passedUpTo(start, id);
                return key;
            }
        }
    }

private:
    qint64 following(qint64 taken) const { return m_next.value(taken, (taken + 1) % idSpace); }

    // Every id from start up to the one just taken is taken now: the ids passed point past it.
    void passedUpTo(qint64 start, qint64 taken)
    {
        const qint64 after = (taken + 1) % idSpace;
        for (qint64 passed = start; passed != taken;) {
            const qint64 next = following(passed);
            m_next.insert(passed, after);
            passed = next;
        }
    }

    QHash<Key, Address> &m_urls;
    ToKey m_toKey;
    QHash<qint64, qint64> m_next; // taken id to an id up to which (excluded) every id is taken
};

} // namespace vesk
