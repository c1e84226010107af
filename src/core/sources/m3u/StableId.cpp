/*
 * Gives a text a repeatable id by mixing its UTF-8 bytes, one at a time, into a running 64-bit
 * hash and keeping the low 52 bits. The UTF-16 overload encodes each character on the way and must
 * mix the very bytes the other overload reads, or one text would get two ids.
 */
#include "sources/m3u/StableId.h"

namespace vesk
{

namespace
{

constexpr quint64 fnvOffsetBasis = 14695981039346656037ULL;
constexpr quint64 fnvPrime = 1099511628211ULL;
constexpr quint64 low52Bits = (quint64(1) << 52) - 1;

inline void mix(quint64 &hash, quint8 byte)
{
    // The xor comes before the multiplication, as FNV-1a requires; the unsigned product wraps
    // modulo 2^64.
    hash = (hash ^ byte) * fnvPrime;
}

} // namespace

qint64 stableId(QStringView text)
{
    // Hashes the UTF-8 form without building it; a lone surrogate counts as U+FFFD.
    quint64 hash = fnvOffsetBasis;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            mix(hash, quint8(c));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            // D83D DE00 becomes U+1F600, mixed below as F0 9F 98 80.
            c = QChar::surrogateToUcs4(char16_t(c), text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = 0xFFFD;
        }
        if (c < 0x800) {
            mix(hash, quint8(0xC0 | (c >> 6)));
        } else if (c < 0x10000) {
            mix(hash, quint8(0xE0 | (c >> 12)));
            mix(hash, quint8(0x80 | ((c >> 6) & 0x3F)));
        } else {
            mix(hash, quint8(0xF0 | (c >> 18)));
            mix(hash, quint8(0x80 | ((c >> 12) & 0x3F)));
            mix(hash, quint8(0x80 | ((c >> 6) & 0x3F)));
        }
        mix(hash, quint8(0x80 | (c & 0x3F)));
    }
    return qint64(hash & low52Bits);
}

qint64 stableId(QByteArrayView utf8)
{
    quint64 hash = fnvOffsetBasis;
    for (const char byte : utf8)
        mix(hash, quint8(byte));
    return qint64(hash & low52Bits);
}

} // namespace vesk
