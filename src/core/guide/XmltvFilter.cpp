/*
 * Turns a guide's raw bytes into UTF-8 text that starts at the root element, with stray characters
 * escaped, replaced or left out. m_stage goes from head (finding the declaration or root) through
 * prolog (dropping all before "<tv") to body, which alternates with cdata. Each call writes what
 * is already certain; m_carry keeps an unfinished end for the next one, and m_undecoded does so
 * for bytes not yet converted. finish() has to come last, as it settles what was held back.
 */
#include "guide/XmltvFilter.h"

#include "guide/XmltvCharacters.h"
#include "logging/Logging.h"

#include <libxml/encoding.h>

namespace vesk
{
using namespace xmltv;

namespace
{

// The declaration or the start of a root element must show within this many bytes of a '<'.
constexpr qsizetype longestDeclaration = 1024;

// The byte after "<tv" must be there too, so that "<tvshow" is not taken for the root. A tag cut
// before it gives false, and callers must allow for that.
bool isRootStart(QByteArrayView text, qsizetype at)
{
    if (text.size() - at < 4 || text[at + 1] != 't' || text[at + 2] != 'v')
        return false;
    const char c = text[at + 3];
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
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
    // Looks for the same quote that opened the value, so both encoding="UTF-8" and
    // encoding='UTF-8' give utf-8.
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
        // Nothing before a '<' is passed on, so a byte order mark or stray text ahead of the guide
        // disappears here.
        if (at < 0) {
            m_carry.clear();
            return;
        }
        // Six bytes are enough to recognise both "<?xml" and "<tv" with its following byte. With
        // fewer, the decision waits for the next piece, unless there is none.
        if (m_carry.size() - at < 6 && !last) {
            m_carry.remove(0, at);
            return;
        }
        if (QByteArrayView(m_carry).sliced(at).startsWith("<?xml")) {
            const qsizetype end = m_carry.indexOf("?>", at);
            // An unclosed declaration waits for its end up to the limit. Past that it is given up
            // and the search goes on at the next '<'.
            if (end < 0 && m_carry.size() - at < longestDeclaration && !last) {
                m_carry.remove(0, at);
                return;
            }
            if (end >= 0) {
                // The encoding and the stage must be set before afterHead() runs, because it
                // decodes and routes the remaining bytes by them.
                chooseEncoding(QByteArrayView(m_carry).sliced(at, end - at));
                m_stage = Stage::prolog;
                const QByteArray rest = m_carry.sliced(end + 2);
                m_carry.clear();
                afterHead(rest, last, out);
                return;
            }
        } else if (isRootStart(m_carry, at)) {
            // A root without a declaration: no decoder is chosen, so the bytes are read as UTF-8.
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
    // These need no decoder: m_decoder stays null and body() checks the UTF-8 itself.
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
    // Puts the cut sequence left from the last piece in front of the new bytes.
    m_undecoded.append(bytes);
    xmlBufferPtr in = xmlBufferCreateSize(size_t(m_undecoded.size()) + 1);
    // One input byte may need three in UTF-8: 0x80 in windows-1252, the euro sign, becomes E2 82
    // AC.
    xmlBufferPtr decoded = xmlBufferCreateSize(size_t(m_undecoded.size()) * 3 + 16);
    xmlBufferAdd(in, reinterpret_cast<const xmlChar *>(m_undecoded.constData()), int(m_undecoded.size()));
    while (xmlBufferLength(in) > 0) {
        // xmlCharEncInFunc takes what it converted off `in`. Comparing lengths ends the loop once
        // a pass gets nowhere, which would otherwise repeat for ever.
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
    // No more bytes can complete the sequence, so the whole rest becomes one replacement
    // character.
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
        // From here `bytes` looks into m_transcoded, which must stay unchanged until the stage
        // below has returned.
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
    // Passes over a DOCTYPE, comments and longer names that begin with "<tv" until the root itself
    // is found.
    for (qsizetype at = m_carry.indexOf("<tv"); at >= 0; at = m_carry.indexOf("<tv", at + 1)) {
        if (isRootStart(m_carry, at)) {
            m_stage = Stage::body;
            // A copy, since m_carry is emptied here and body() uses it for its own unfinished
            // bytes.
            const QByteArray rest = m_carry.sliced(at);
            m_carry.clear();
            body(rest, last, out);
            return;
        }
        // "<tv" are the last bytes here, so the byte that decides is still to come; the three kept
        // below include them.
        if (m_carry.size() - at < 4)
            break;
    }
    // Keep what may be the start of "<tv " cut by the end of the piece.
    m_carry = last ? QByteArray() : m_carry.right(3);
}

void XmltvFilter::body(QByteArrayView bytes, bool last, QByteArray &out)
{
    // Joins the unfinished end of the last piece to this one, so the loop sees the character, tag
    // or reference whole.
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
    // Does not move `copied`; whoever calls it must do so, or the same bytes would be written
    // twice.
    const auto flush = [&](qsizetype to) { out.append(data + copied, to - copied); };
    // Holds back everything from `at` on. Moving both indexes to the end stops the loop and leaves
    // the last flush nothing to write.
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
        // plainRun() may stop at a byte that needs no change; without this step the loop would
        // stand still.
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
                // Replaces one byte and judges the next on its own, so E2 82 at the very end of a
                // guide gives two replacement characters.
                flush(i);
                out.append(replacement);
                copied = ++i;
            }
        } else if (c == '<') {
            if (m_stage == Stage::cdata) {
                ++i;
            } else if (size - i < 9 && !last) {
                // Nine bytes are the length of "<![CDATA[", which might be cut here.
                waitFrom(i);
            } else if (QByteArrayView(data + i, size - i).startsWith("<![CDATA[")) {
                m_stage = Stage::cdata;
                i += 9;
            } else if (i + 1 < size && !isMarkupStart(data[i + 1])) {
                // A '<' in running text: "a < b" becomes "a &lt; b".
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
                // One byte at a time, so that in "]]]>" the second bracket is still found to begin
                // the closing "]]>".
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
                // Nothing is written yet: the reference stays part of the run that a later flush
                // copies.
                i += reference.length;
                break;
            case Reference::cut:
                // Comes only while more bytes are expected, so finish() leaves no reference behind
                // in m_carry.
                waitFrom(i);
                break;
            case Reference::drop:
                flush(i);
                // Moving `copied` past the reference leaves it out of the output.
                copied = i += reference.length;
                break;
            case Reference::named:
                flush(i);
                appendUtf8(out, reference.code);
                copied = i += reference.length;
                break;
            case Reference::bareAmpersand:
                // Only the '&' is replaced and the text after it is read as usual: "AT&T" becomes
                // "AT&amp;T".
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
    // Writes the unchanged run since the last replacement; a clean piece is copied here in one go.
    flush(size);
}

} // namespace vesk
