#pragma once
// The texts of one load's records. Texts that repeat all over a catalogue (category ids, file extensions,
// genres) are decoded once and kept in the load's arena: the records of a load then hold a pointer to
// one QString (SharedText) instead of a copy of their own. A record's own texts (its name, its picture's
// address) are kept as UTF-8 in the load's arena (LoadTexts), where the records are made too
// (RecordBlocks on arena()). One pool per load, used by one thread.

#include "models/Json.h"
#include "models/LoadTexts.h"
#include "models/SharedText.h"

#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vesk
{

class TextPool
{
public:
    // _s(value) cut to maxNameCharacters, equal short texts kept once.
    SharedText shared(const JsonValue &value);
    // `text`, kept once too.
    SharedText shared(const QString &text);
    // The text of `value` (as _s gives it) in the load's arena. A name is asked for with `trim`: it is
    // kept without the white space at its ends and cut to maxNameCharacters; any other text is cut to
    // maxTextCharacters (Limits.h).
    Utf8Text kept(const JsonValue &value, bool trim = false);
    // kept(value), for a picture's address: kept once when the load's addresses repeat (a channel's logo
    // for each of its feeds, a series' cover), as LoadTexts::share decides.
    Utf8Text picture(const JsonValue &value);

    const std::shared_ptr<LoadArena> &arena() const { return m_kept.arena(); }

private:
    Utf8Text kept(const JsonValue &value, bool trim, bool share);

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    // The shared texts by their bytes in the answer, so a text seen before is not decoded again.
    std::unordered_map<std::string, const QString *, Hash, std::equal_to<>> m_texts;
    LoadTexts m_kept;
    LoadTexts m_pictures { m_kept.arena() };
    SharedTexts m_shared { m_kept.arena() };
};

// _s(value) through `pool` when there is one.
inline SharedText _shared(const JsonValue &value, TextPool *pool)
{
    return pool ? pool->shared(value) : SharedText(_s(value));
}

// The text of `value` as UTF-8: in the pool's arena when there is one, else a text of its own.
Utf8Text _t(const JsonValue &value, TextPool *pool, bool trim = false);
// The address of a picture as UTF-8: through the pool's picture() when there is one.
Utf8Text _picture(const JsonValue &value, TextPool *pool);

} // namespace vesk
