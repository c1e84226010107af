/*
 * Copies texts into the load's arena and returns views that borrow them, so a view must not
 * outlive the arena. share first compares with the previous shared text, then looks in a hash
 * table, and copies only when both miss.
 */
#include "models/LoadTexts.h"

#include <cstring>

namespace vesk
{

LoadTexts::LoadTexts(std::shared_ptr<LoadArena> arena)
    : m_arena(std::move(arena))
{
}

Utf8Text LoadTexts::keep(std::string_view utf8)
{
    if (utf8.empty())
        return Utf8Text();
    char *place = static_cast<char *>(m_arena->allocate(Utf8Text::keptBytes(utf8.size()), Utf8Text::keptAlignment));
    Utf8Text::write(place, utf8);
    return Utf8Text::borrowing(place);
}

Utf8Text LoadTexts::share(std::string_view utf8)
{
    if (utf8.empty())
        return Utf8Text();
    if (utf8 == m_last.utf8()) { // runs of one text (a series' logo) are common
        ++m_hits;
        return again(m_last);
    }
    if (!m_sharing)
        return keep(utf8);
    const size_t key = qHash(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    const auto known = m_shared.constFind(key);
    if (known != m_shared.cend()) {
        Utf8Text found = Utf8Text::borrowing(*known);
        // The table is keyed by the hash alone, so the bytes must be compared: two different texts
        // can have one hash.
        if (found.utf8() == utf8) {
            ++m_hits;
            m_last = again(found);
            return found;
        }
    }
    Utf8Text text = keep(utf8);
    m_last = again(text);
    if (known == m_shared.cend() && m_shared.size() < mostShared) // another text with the same hash keeps its place
        m_shared.insert(key, text.kept());
    if (++m_misses == round) {
        // With 4096 misses, 512 hits keep sharing on and 511 end it for good. Dropping the table
        // frees only the index; the texts stay in the arena.
        m_sharing = m_hits * 8 >= m_misses;
        if (!m_sharing)
            m_shared = QHash<size_t, const char *>();
        m_hits = 0;
        m_misses = 0;
    }
    return text;
}

} // namespace vesk
