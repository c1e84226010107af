#pragma once
// The texts of one load's records, kept as UTF-8 one after the other in the load's arena, the same arena
// as the records (RecordBlocks), so that they live exactly as long. Texts that repeat across a load (a
// playlist's names and logos) can be kept once. One per load, used by one thread.

#include "models/LoadArena.h"
#include "models/Utf8Text.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <memory>
#include <string_view>

namespace vesk
{

class LoadTexts
{
public:
    explicit LoadTexts(std::shared_ptr<LoadArena> arena = std::make_shared<LoadArena>());

    const std::shared_ptr<LoadArena> &arena() const { return m_arena; }

    // `utf8` kept in the arena.
    Utf8Text keep(std::string_view utf8);
    // The same, but a text kept by share before is given again instead of a new copy. A load whose texts
    // hardly repeat stops looking them up after a while: that costs more than it saves.
    Utf8Text share(std::string_view utf8);

    Utf8Text keep(QByteArrayView utf8) { return keep(std::string_view(utf8.data(), size_t(utf8.size()))); }
    Utf8Text share(QByteArrayView utf8) { return share(std::string_view(utf8.data(), size_t(utf8.size()))); }
    Utf8Text keep(const QString &text) { return keep(QByteArrayView(text.toUtf8())); }
    Utf8Text share(const QString &text) { return share(QByteArrayView(text.toUtf8())); }

    // `text`, a text of this arena, given once more (for a second record of the load, or for whatever
    // keeps the record that holds it alive as long as itself).
    static Utf8Text again(const Utf8Text &text)
    {
        return text.isEmpty() ? Utf8Text() : Utf8Text::borrowing(text.kept());
    }

private:
    static constexpr qsizetype mostShared = qsizetype(1) << 17;
    // After each round of this many new texts, sharing goes on only if at least one in eight was a hit.
    static constexpr qsizetype round = 4096;

    std::shared_ptr<LoadArena> m_arena;
    // Texts as Utf8Text::write wrote them in the arena.
    QHash<size_t, const char *> m_shared;
    Utf8Text m_last;
    qsizetype m_hits = 0;
    qsizetype m_misses = 0;
    bool m_sharing = true;
};

} // namespace vesk
