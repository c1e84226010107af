#include "guide/XmltvFilter.h"

#include "logging/Logging.h"

#include <libxml/HTMLparser.h>
#include <libxml/encoding.h>

#include <array>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vesk
{
namespace
{

// The declaration or the start of a root element must show within this many bytes of a '<'.
constexpr qsizetype longestDeclaration = 1024;
// The longest entity reference recognised (&thetasym; and long numeric ones fit easily).
constexpr qsizetype longestReference = 32;

const QByteArrayView replacement("\xEF\xBF\xBD", 3);

// Bytes that pass as they are in the body: printable ASCII but for the four that start something, and
// tab, line feed, carriage return.
constexpr std::array<bool, 256> plainBytes = [] {
    std::array<bool, 256> plain {};
    for (int c = 0x20; c < 0x80; ++c)
        plain[c] = c != '&' && c != '<' && c != ']';
    plain['\t'] = plain['\n'] = plain['\r'] = true;
    return plain;
}();

// The first byte from `i` on that body() may have to change: what it passes as it is, this skips sixteen
// bytes at a time where SSE2 is there (as on every x86-64). Bytes that are plain in any case (tab, line
// feed, a '<' that starts a tag, a ']' outside CDATA) are skipped too, so that clean XML flows through.
qsizetype plainRun(const uchar *data, qsizetype i, qsizetype size, bool inCdata)
{
#ifdef __SSE2__
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i less = _mm_set1_epi8('<');
    const __m128i bracket = _mm_set1_epi8(']');
    const __m128i zero = _mm_setzero_si128();
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i beforeA = _mm_set1_epi8('a' - 1);
    const __m128i afterZ = _mm_set1_epi8('z' + 1);
    while (i + 17 <= size) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        // Signed: bytes from 0x80 on are below 0x20 as well, and below zero.
        const __m128i blank = _mm_or_si128(
            _mm_cmpeq_epi8(v, tab), _mm_or_si128(_mm_cmpeq_epi8(v, lineFeed), _mm_cmpeq_epi8(v, carriageReturn)));
        __m128i special = _mm_andnot_si128(blank, _mm_cmplt_epi8(v, space));
        if (inCdata) {
            special = _mm_or_si128(special, _mm_cmpeq_epi8(v, bracket));
        } else {
            // A '<' matters unless a name, '/' or '?' follows it ('!' may begin CDATA).
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + 1));
            const __m128i folded = _mm_or_si128(next, caseBit);
            const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(folded, beforeA), _mm_cmplt_epi8(folded, afterZ));
            const __m128i markup = _mm_or_si128(_mm_or_si128(letter, _mm_cmplt_epi8(next, zero)),
                _mm_or_si128(
                    _mm_or_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8('/')), _mm_cmpeq_epi8(next, _mm_set1_epi8('?'))),
                    _mm_or_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8('_')), _mm_cmpeq_epi8(next, _mm_set1_epi8(':')))));
            special = _mm_or_si128(
                _mm_or_si128(special, _mm_cmpeq_epi8(v, ampersand)), _mm_andnot_si128(markup, _mm_cmpeq_epi8(v, less)));
        }
        const int mask = _mm_movemask_epi8(special);
        if (mask != 0)
            return i + __builtin_ctz(unsigned(mask));
        i += 16;
    }
#else
    Q_UNUSED(inCdata);
#endif
    while (i < size && plainBytes[data[i]] && data[i] >= 0x20)
        ++i;
    return i;
}

bool isRootStart(QByteArrayView text, qsizetype at)
{
    if (text.size() - at < 4 || text[at + 1] != 't' || text[at + 2] != 'v')
        return false;
    const char c = text[at + 3];
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Length of the well-formed UTF-8 character at `p` that XML allows, 0 when it is cut by `end`, -1 when
// malformed or not allowed (U+FFFE, U+FFFF).
int utf8Length(const uchar *p, const uchar *end)
{
    const uchar c = p[0];
    int length;
    uchar low = 0x80, high = 0xBF; // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        if (p + i >= end)
            return 0;
        const uchar next = p[i];
        if (i == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF))
            return -1;
    }
    if (c == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF))
        return -1;
    return length;
}

void appendUtf8(QByteArray &out, uint code)
{
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | (code >> 18)));
        out.append(char(0x80 | ((code >> 12) & 0x3F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}

bool isXmlCharacter(qint64 code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
        || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

bool isNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isMarkupStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c == '/' || c == '!' || c == '?'
        || uchar(c) >= 0x80;
}

enum class Reference { keep, drop, bareAmpersand, named, cut };

struct ReferenceRead {
    Reference kind;
    qsizetype length = 0; // through the ';'
    uint code = 0; // of a named one
};

// What the '&' at `p` starts.
ReferenceRead readReference(const char *p, qsizetype left, bool last)
{
    const qsizetype limit = qMin(left, longestReference);
    qsizetype semicolon = 1;
    while (semicolon < limit && p[semicolon] != ';') {
        const char c = p[semicolon];
        if (!isNameByte(c) && !(semicolon == 1 && c == '#'))
            return { Reference::bareAmpersand };
        ++semicolon;
    }
    if (semicolon == limit)
        return { limit == left && !last ? Reference::cut : Reference::bareAmpersand };
    const QByteArrayView name(p + 1, semicolon - 1);
    const qsizetype length = semicolon + 1;
    if (name.isEmpty())
        return { Reference::bareAmpersand };
    if (name[0] == '#') {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const QByteArrayView digits = name.sliced(hex ? 2 : 1);
        if (digits.isEmpty())
            return { Reference::bareAmpersand };
        qint64 code = 0;
        for (const char c : digits) {
            int value;
            if (c >= '0' && c <= '9')
                value = c - '0';
            else if (hex && ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'))
                value = (c | 0x20) - 'a' + 10;
            else
                return { Reference::bareAmpersand };
            code = qMin<qint64>(code * (hex ? 16 : 10) + value, 0x110000);
        }
        if (!isXmlCharacter(code))
            return { Reference::drop, length };
        // XML knows "&#x" only in lower case: "&#X41;" is written as its character.
        return { name[1] == 'X' ? Reference::named : Reference::keep, length, uint(code) };
    }
    if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos")
        return { Reference::keep, length };
    const QByteArray zeroEnded = name.toByteArray();
    if (const htmlEntityDesc *entity = htmlEntityLookup(reinterpret_cast<const xmlChar *>(zeroEnded.constData())))
        return { Reference::named, length, entity->value };
    return { Reference::bareAmpersand };
}

// The value of `encoding="..."` in an XML declaration, in lower case.
QByteArray encodingOf(QByteArrayView declaration)
{
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype i = at + 8;
    while (i < declaration.size() && (declaration[i] == ' ' || declaration[i] == '='))
        ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
        return {};
    const qsizetype close = declaration.indexOf(declaration[i], i + 1);
    if (close < 0)
        return {};
    return declaration.sliced(i + 1, close - i - 1).toByteArray().toLower().trimmed();
}

void ignoreMessage(void *, const char *, ...)
{
}

} // namespace

XmltvFilter::XmltvFilter() = default;

XmltvFilter::~XmltvFilter()
{
    if (m_decoder)
        xmlCharEncCloseFunc(m_decoder);
}

void XmltvFilter::feed(QByteArrayView bytes, QByteArray &out)
{
    if (m_stage == Stage::head) {
        m_carry.append(bytes);
        head(false, out);
    } else {
        afterHead(bytes, false, out);
    }
}

void XmltvFilter::finish(QByteArray &out)
{
    if (m_stage == Stage::head)
        head(true, out);
    else
        afterHead({}, true, out);
}

void XmltvFilter::head(bool last, QByteArray &out)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = m_carry.indexOf('<', from);
        if (at < 0) {
            m_carry.clear();
            return;
        }
        if (m_carry.size() - at < 6 && !last) {
            m_carry.remove(0, at);
            return;
        }
        if (QByteArrayView(m_carry).sliced(at).startsWith("<?xml")) {
            const qsizetype end = m_carry.indexOf("?>", at);
            if (end < 0 && m_carry.size() - at < longestDeclaration && !last) {
                m_carry.remove(0, at);
                return;
            }
            if (end >= 0) {
                chooseEncoding(QByteArrayView(m_carry).sliced(at, end - at));
                m_stage = Stage::prolog;
                const QByteArray rest = m_carry.sliced(end + 2);
                m_carry.clear();
                afterHead(rest, last, out);
                return;
            }
        } else if (isRootStart(m_carry, at)) {
            m_stage = Stage::prolog;
            const QByteArray rest = m_carry.sliced(at);
            m_carry.clear();
            afterHead(rest, last, out);
            return;
        }
        from = at + 1;
    }
}

void XmltvFilter::chooseEncoding(QByteArrayView declaration)
{
    m_encoding = encodingOf(declaration);
    if (m_encoding.isEmpty() || m_encoding == "utf-8" || m_encoding == "utf8" || m_encoding == "us-ascii"
        || m_encoding == "ascii")
        return;
    // A byte the encoding lacks is replaced here; libxml2 would also print a line about it.
    xmlSetGenericErrorFunc(nullptr, &ignoreMessage);
    m_decoder = xmlFindCharEncodingHandler(m_encoding.constData());
    if (!m_decoder)
        qCDebug(lcGuide) << "unknown encoding, read as UTF-8:" << m_encoding;
}

void XmltvFilter::transcode(QByteArrayView bytes, bool last, QByteArray &out)
{
    m_undecoded.append(bytes);
    xmlBufferPtr in = xmlBufferCreateSize(size_t(m_undecoded.size()) + 1);
    xmlBufferPtr decoded = xmlBufferCreateSize(size_t(m_undecoded.size()) * 3 + 16);
    xmlBufferAdd(in, reinterpret_cast<const xmlChar *>(m_undecoded.constData()), int(m_undecoded.size()));
    while (xmlBufferLength(in) > 0) {
        const int before = xmlBufferLength(in);
        const int result = xmlCharEncInFunc(m_decoder, decoded, in);
        if (result == -2) {
            // A byte the encoding does not define.
            xmlBufferShrink(in, 1);
            xmlBufferAdd(decoded, reinterpret_cast<const xmlChar *>(replacement.data()), 3);
        } else if (xmlBufferLength(in) == before) {
            break; // the rest is a cut sequence
        }
    }
    out.append(reinterpret_cast<const char *>(xmlBufferContent(decoded)), xmlBufferLength(decoded));
    m_undecoded = QByteArray(reinterpret_cast<const char *>(xmlBufferContent(in)), xmlBufferLength(in));
    if (last && !m_undecoded.isEmpty()) {
        out.append(replacement);
        m_undecoded.clear();
    }
    xmlBufferFree(in);
    xmlBufferFree(decoded);
}

void XmltvFilter::afterHead(QByteArrayView bytes, bool last, QByteArray &out)
{
    if (m_decoder) {
        m_transcoded.clear();
        transcode(bytes, last, m_transcoded);
        bytes = m_transcoded;
    }
    if (m_stage == Stage::prolog)
        prolog(bytes, last, out);
    else
        body(bytes, last, out);
}

void XmltvFilter::prolog(QByteArrayView bytes, bool last, QByteArray &out)
{
    m_carry.append(bytes);
    for (qsizetype at = m_carry.indexOf("<tv"); at >= 0; at = m_carry.indexOf("<tv", at + 1)) {
        if (isRootStart(m_carry, at)) {
            m_stage = Stage::body;
            const QByteArray rest = m_carry.sliced(at);
            m_carry.clear();
            body(rest, last, out);
            return;
        }
        if (m_carry.size() - at < 4)
            break;
    }
    // Keep what may be the start of "<tv " cut by the end of the piece.
    m_carry = last ? QByteArray() : m_carry.right(3);
}

void XmltvFilter::body(QByteArrayView bytes, bool last, QByteArray &out)
{
    if (!m_carry.isEmpty()) {
        m_joined.clear();
        m_joined.append(m_carry);
        m_joined.append(bytes);
        m_carry.clear();
        bytes = m_joined;
    }
    const char *const data = bytes.data();
    const uchar *const udata = reinterpret_cast<const uchar *>(data);
    const qsizetype size = bytes.size();
    qsizetype copied = 0; // bytes before this are in `out`
    qsizetype i = 0;
    const auto flush = [&](qsizetype to) { out.append(data + copied, to - copied); };
    const auto waitFrom = [&](qsizetype at) {
        flush(at);
        m_carry = QByteArray(data + at, size - at);
        copied = size;
        i = size;
    };
    while (i < size) {
        i = plainRun(udata, i, size, m_stage == Stage::cdata);
        if (i >= size)
            break;
        const uchar c = udata[i];
        if (plainBytes[c]) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const int length = utf8Length(udata + i, udata + size);
            if (length > 0) {
                i += length;
            } else if (length == 0 && !last) {
                waitFrom(i);
            } else {
                flush(i);
                out.append(replacement);
                copied = ++i;
            }
        } else if (c == '<') {
            if (m_stage == Stage::cdata) {
                ++i;
            } else if (size - i < 9 && !last) {
                waitFrom(i);
            } else if (QByteArrayView(data + i, size - i).startsWith("<![CDATA[")) {
                m_stage = Stage::cdata;
                i += 9;
            } else if (i + 1 < size && !isMarkupStart(data[i + 1])) {
                flush(i);
                out.append("&lt;");
                copied = ++i;
            } else {
                ++i;
            }
        } else if (c == ']') {
            if (m_stage != Stage::cdata) {
                ++i;
            } else if (size - i < 3 && !last) {
                waitFrom(i);
            } else if (QByteArrayView(data + i, size - i).startsWith("]]>")) {
                m_stage = Stage::body;
                i += 3;
            } else {
                ++i;
            }
        } else if (c == '&') {
            if (m_stage == Stage::cdata) {
                ++i;
                continue;
            }
            const ReferenceRead reference = readReference(data + i, size - i, last);
            switch (reference.kind) {
            case Reference::keep:
                i += reference.length;
                break;
            case Reference::cut:
                waitFrom(i);
                break;
            case Reference::drop:
                flush(i);
                copied = i += reference.length;
                break;
            case Reference::named:
                flush(i);
                appendUtf8(out, reference.code);
                copied = i += reference.length;
                break;
            case Reference::bareAmpersand:
                flush(i);
                out.append("&amp;");
                copied = ++i;
                break;
            }
        } else {
            // A C0 control character, which XML 1.0 has no place for.
            flush(i);
            copied = ++i;
        }
    }
    flush(size);
}

} // namespace vesk
