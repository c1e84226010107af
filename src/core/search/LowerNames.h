#pragma once
// The names of one catalogue in lower case, prepared once per loaded list and shared by the list
// screens' filter and the search screen, so a keystroke compares without allocating per name. Kept as
// UTF-8, half the size of UTF-16 for the mostly Latin names of a catalogue, and compared as bytes.

#include "models/Shared.h"
#include "models/Utf8Text.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QUtf8StringView>
#include <memory>
#include <optional>

namespace vesk
{

class LowerNames
{
public:
    LowerNames() = default;
    explicit LowerNames(const QList<QString> &names);

    // The prepared names of `items` (each item's `name` in lower case, in list order). The names of
    // the last lists asked for are kept, so asking again for the same list costs nothing; a reloaded
    // catalogue is a new list and gets its names made afresh. Any thread: the list screens prepare the
    // names on a worker thread right after a load, and the search finds them ready.
    template <class Item> static std::shared_ptr<const LowerNames> of(const SharedList<Item> &items);

    qsizetype size() const { return m_starts.size(); }
    QUtf8StringView name(qsizetype index) const;
    // Whether the name at `index` contains `lowerNeedle` (in lower case, as UTF-8); an empty needle is
    // in every name.
    bool contains(qsizetype index, QUtf8StringView lowerNeedle) const;
    // The indexes, ascending, of the first `limit` names that contain `lowerNeedle` (in lower case, as
    // UTF-8; an empty needle is in every name).
    QList<qsizetype> firstMatches(QUtf8StringView lowerNeedle, qsizetype limit) const;

private:
    // Room for `names` names of about `bytes` UTF-8 bytes in all (lower case may add a few).
    void reserve(qsizetype names, qsizetype bytes);
    void append(const QString &name);
    // Without decoding an ASCII name first.
    void append(const Utf8Text &name);
    // The name written from `start` on is complete.
    void endName(qsizetype start);
    // Every name is in: gives back what the room asked for overshot by growing.
    void finish();
    static qsizetype bytesOf(const QString &name) { return name.size(); }
    static qsizetype bytesOf(const Utf8Text &name) { return qsizetype(name.utf8().size()); }

    qsizetype indexAt(qsizetype position) const;

    // Every name in lower case, each followed by the separator, so one scan of the whole text finds the
    // names that contain a needle (a needle holding the separator itself is compared name by name).
    QByteArray m_text;
    // Where each name starts in m_text: a catalogue's names come to far less than 4 GB.
    QList<quint32> m_starts;
    qsizetype m_longest = 0;
};

template <class Item> std::shared_ptr<const LowerNames> LowerNames::of(const SharedList<Item> &items)
{
    // Each kept list holds its items alive, so no other list can come to have the same address.
    struct Kept {
        SharedList<Item> list;
        std::shared_ptr<const LowerNames> names;
    };
    static QMutex guard;
    static QList<Kept> kept;
    const auto find = [&items]() -> std::shared_ptr<const LowerNames> {
        for (const Kept &entry : kept) {
            if (entry.list.constData() == items.constData() && entry.list.size() == items.size())
                return entry.names;
        }
        return nullptr;
    };
    {
        const QMutexLocker lock(&guard);
        if (auto names = find())
            return names;
    }
    // Made outside the lock: another thread asking for other names meanwhile does not wait.
    auto lowered = std::make_shared<LowerNames>();
    qsizetype bytes = 0;
    for (const auto &item : items)
        bytes += bytesOf(item->name);
    lowered->reserve(items.size(), bytes);
    for (const auto &item : items)
        lowered->append(item->name);
    lowered->finish();
    std::shared_ptr<const LowerNames> made = std::move(lowered);
    // The list let go of is freed after the lock: the last hold on a large catalogue takes a while.
    std::optional<Kept> dropped;
    QMutexLocker lock(&guard);
    // Two threads may have made the same names at once; the first kept is the one everybody gets.
    if (auto names = find())
        return names;
    kept.prepend({ items, made });
    // One list per catalogue kind, and its successor while a reload replaces it.
    if (kept.size() > 2)
        dropped = kept.takeLast();
    return made;
}

} // namespace vesk
