#include "search/TextScan.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define VESK_SCAN_SSE2 1
#endif

namespace vesk
{

qsizetype findText(QByteArrayView text, qsizetype from, QByteArrayView needle)
{
    const qsizetype n = needle.size();
    if (from < 0 || from > text.size())
        return -1;
    if (n == 0)
        return from;
    if (n > text.size() - from)
        return -1;
    const char *s = text.data();
    const char *w = needle.data();
    if (n == 1) {
        const void *at = std::memchr(s + from, w[0], size_t(text.size() - from));
        return at ? static_cast<const char *>(at) - s : -1;
    }

    // Candidates are the positions where both the needle's first and last bytes match; only they are
    // compared in full. Sixteen positions are tested at once where the processor allows.
    const char first = w[0];
    const char last = w[n - 1];
    const qsizetype end = text.size() - n + 1; // one past the last position the needle fits at
    qsizetype i = from;
#ifdef VESK_SCAN_SSE2
    const __m128i firsts = _mm_set1_epi8(first);
    const __m128i lasts = _mm_set1_epi8(last);
    for (; i + 16 <= end; i += 16) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + n - 1));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(heads, firsts), _mm_cmpeq_epi8(tails, lasts));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(both));
        while (mask != 0) {
            const int bit = std::countr_zero(mask);
            if (std::memcmp(s + i + bit + 1, w + 1, size_t(n - 2)) == 0)
                return i + bit;
            mask &= mask - 1;
        }
    }
#endif
    // The rest, and the whole of a name shorter than a block: from one first byte to the next.
    while (i < end) {
        const auto *at = static_cast<const char *>(std::memchr(s + i, first, size_t(end - i)));
        if (!at)
            return -1;
        i = at - s;
        if (s[i + n - 1] == last && std::memcmp(s + i + 1, w + 1, size_t(n - 2)) == 0)
            return i;
        ++i;
    }
    return -1;
}

} // namespace vesk
