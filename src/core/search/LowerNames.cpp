/*
 * Keeps a list of names as one lower-case UTF-8 text, each name followed by a separator, so that a
 * search can scan them all in a single pass. The append overloads lower a name and pass its start
 * to endName, which records the offset and closes the name. name() and indexAt() use these offsets
 * to go from an index to its text and from a text position back to its index. Filling runs
 * reserve, append for each name, then finish.
 */
#include "search/LowerNames.h"

#include "models/Text.h"
#include "search/TextScan.h"

#include <algorithm>
#include <string_view>

namespace vesk
{

namespace
{

constexpr char separator = '\0';

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// ASCII characters, from UTF-16 or UTF-8, appended to `text` in lower case.
template <class Char> void appendAsciiLower(QByteArray &text, std::basic_string_view<Char> ascii)
{
    // The write pointer is taken after the resize, which may move the buffer.
    const qsizetype start = text.size();
    text.resize(start + qsizetype(ascii.size()));
    char *out = text.data() + start;
    for (const Char c : ascii)
        *out++ = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

} // namespace

LowerNames::LowerNames(const QList<QString> &names)
{
    qsizetype bytes = 0;
    for (const QString &name : names)
        bytes += bytesOf(name);
    reserve(names.size(), bytes);
    for (const QString &name : names)
        append(name);
    finish();
}

void LowerNames::reserve(qsizetype names, qsizetype bytes)
{
    // One extra byte per name makes room for its separator.
    m_text.reserve(bytes + names);
    m_starts.reserve(names);
}

void LowerNames::append(const QString &name)
{
    const qsizetype start = m_text.size();
    if (isAscii(name))
        appendAsciiLower(
            m_text, std::u16string_view(reinterpret_cast<const char16_t *>(name.utf16()), size_t(name.size())));
    else // lower case may change a name's length (a few letters become two)
        m_text.append(name.toLower().toUtf8());
    endName(start);
}

void LowerNames::append(const Utf8Text &name)
{
    // Only ASCII can be lowered byte by byte; other names go through QString for full Unicode
    // lower case.
    if (!isAscii(name.bytes())) {
        append(name.toString());
        return;
    }
    const qsizetype start = m_text.size();
    appendAsciiLower(m_text, name.utf8());
    endName(start);
}

void LowerNames::endName(qsizetype start)
{
    // Offsets are stored in 32 bits, so the whole text must stay below 4 GiB.
    m_starts.append(quint32(start));
    // Measured before the separator is added, so m_longest counts only the name's own UTF-8 bytes.
    m_longest = std::max(m_longest, m_text.size() - start);
    m_text.append(separator);
}

void LowerNames::finish()
{
    // More than an eighth unused: names outside ASCII took more bytes than reserved.
    if (m_text.capacity() - m_text.size() > m_text.size() / 8)
        m_text.squeeze();
}

QUtf8StringView LowerNames::name(qsizetype index) const
{
    const qsizetype start = m_starts.at(index);
    // The next start, or the end of the text for the last name, lies just past this name's
    // separator, hence the - 1 below. "Ab" and "C" are stored as "ab\0c\0" with starts 0 and 3, so
    // name(0) has 3 - 0 - 1 = 2 bytes.
    const qsizetype end = index + 1 < m_starts.size() ? qsizetype(m_starts.at(index + 1)) : m_text.size();
    return QUtf8StringView(m_text.constData() + start, end - start - 1);
}

bool LowerNames::contains(qsizetype index, QUtf8StringView lowerNeedle) const
{
    const QUtf8StringView text = name(index);
    return findText(QByteArrayView(text.data(), text.size()), 0, QByteArrayView(lowerNeedle.data(), lowerNeedle.size()))
        >= 0;
}

qsizetype LowerNames::indexAt(qsizetype position) const
{
    // The owner is the last name starting at or before the position. Starts strictly increase, as
    // even an empty name adds its separator, which the binary search relies on. With starts 0 and
    // 3, position 1 gives 0 and position 3 gives 1.
    return std::upper_bound(m_starts.cbegin(), m_starts.cend(), quint32(position)) - m_starts.cbegin() - 1;
}

QList<qsizetype> LowerNames::firstMatches(QUtf8StringView lowerNeedle, qsizetype limit) const
{
    QList<qsizetype> found;
    if (limit <= 0 || size() == 0 || lowerNeedle.size() > m_longest)
        return found;
    const QByteArrayView needle(lowerNeedle.data(), lowerNeedle.size());
    // A needle holding the separator could match across two neighbouring names in the joined text,
    // so each name is then searched on its own.
    if (needle.contains(separator)) {
        for (qsizetype index = 0; index < size() && found.size() < limit; ++index) {
            if (contains(index, lowerNeedle))
                found.append(index);
        }
        return found;
    }
    // One scan over all names; after a hit the scan goes on at the next name, so each name counts once.
    const QByteArrayView text(m_text);
    qsizetype from = 0;
    while (found.size() < limit) {
        const qsizetype at = findText(text, from, needle);
        if (at < 0)
            break;
        const qsizetype index = indexAt(at);
        found.append(index);
        if (index + 1 >= size())
            break;
        // Skipping the rest of the matched name also keeps the results in ascending order without
        // duplicates.
        from = m_starts.at(index + 1);
    }
    return found;
}

} // namespace vesk
