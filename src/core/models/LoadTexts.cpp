/*
 * Copies texts into the arena and returns borrowed views of them. While sharing is on, share
 * compares with the last shared text, then looks in a table keyed by hash, and copies only on a
 * miss. After each round of misses the hit rate decides whether the table stays in use.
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
    char *data = static_cast<char *>(m_arena->allocate(utf8.size(), 1));
    std::memcpy(data, utf8.data(), utf8.size());
    return Utf8Text::borrowing(std::string_view(data, utf8.size()));
}

Utf8Text LoadTexts::share(std::string_view utf8)
{
    if (utf8.empty())
        return Utf8Text();
    if (utf8 == m_last) { // runs of one text (a series' logo) are common
        ++m_hits;
        return Utf8Text::borrowing(m_last);
    }
    if (!m_sharing)
        return keep(utf8);
    const size_t key = qHash(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    const auto known = m_shared.constFind(key);
    // The key is only a hash, so the bytes must match too.
    if (known != m_shared.cend() && *known == utf8) {
        ++m_hits;
        m_last = *known;
        return Utf8Text::borrowing(m_last);
    }
    Utf8Text text = keep(utf8);
    m_last = text.utf8();
    if (known == m_shared.cend() && m_shared.size() < mostShared) // another text with the same hash keeps its place
        m_shared.insert(key, m_last);
    if (++m_misses == round) {
        // With 4096 misses, 511 hits end sharing and 512 keep it (512 * 8 = 4096).
        m_sharing = m_hits * 8 >= m_misses;
        if (!m_sharing)
            m_shared = QHash<size_t, std::string_view>();
        m_hits = 0;
        m_misses = 0;
    }
    return text;
}

} // namespace vesk
