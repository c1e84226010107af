#include "search/TextScan.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define VESK_SCAN_SSE2 1
#endif

namespace vesk
{

namespace
{

bool sameFrom(const char16_t *at, const char16_t *needle, qsizetype size)
{
    return std::memcmp(at, needle, size_t(size) * sizeof(char16_t)) == 0;
}

} // namespace

qsizetype findText(QStringView text, qsizetype from, QStringView needle)
{
    const qsizetype n = needle.size();
    if (from < 0 || from > text.size())
        return -1;
    if (n == 0)
        return from;
    if (n == 1)
        return text.indexOf(needle.front(), from);
    if (n > text.size() - from)
        return -1;

    // Candidates are the positions where both the needle's first and last characters match; only they
    // are compared in full. Eight positions are tested at once where the processor allows.
    const char16_t *s = text.utf16();
    const char16_t *w = needle.utf16();
    const char16_t first = w[0];
    const char16_t last = w[n - 1];
    const qsizetype end = text.size() - n + 1; // one past the last position the needle fits at
    qsizetype i = from;
#ifdef VESK_SCAN_SSE2
    const __m128i firsts = _mm_set1_epi16(static_cast<short>(first));
    const __m128i lasts = _mm_set1_epi16(static_cast<short>(last));
    for (; i + 8 <= end; i += 8) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + n - 1));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi16(heads, firsts), _mm_cmpeq_epi16(tails, lasts));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(both));
        while (mask != 0) {
            const int bit = std::countr_zero(mask);
            const qsizetype at = i + bit / 2;
            if (sameFrom(s + at + 1, w + 1, n - 2))
                return at;
            mask &= ~(3u << bit);
        }
    }
#endif
    for (; i < end; ++i) {
        if (s[i] == first && s[i + n - 1] == last && sameFrom(s + i + 1, w + 1, n - 2))
            return i;
    }
    return -1;
}

} // namespace vesk
