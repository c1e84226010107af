#include "sources/m3u/TextShare.h"

#include <QAnyStringView>
#include <QLatin1StringView>
#include <QUtf8StringView>

namespace vesk
{

bool isAscii(QByteArrayView bytes)
{
    uchar any = 0;
    for (const char c : bytes)
        any |= uchar(c);
    return any < 0x80;
}

QString TextShare::take(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return QString();
    // Only texts that decode unchanged compare simply with what they decode to.
    const bool ascii = isAscii(utf8);
    if (ascii && QLatin1StringView(utf8) == m_last) { // runs of one text (a series' logo) are common
        ++m_hits;
        return m_last;
    }
    m_last = shared(utf8, ascii);
    return m_last;
}

QString TextShare::shared(QByteArrayView utf8, bool ascii)
{
    if (!m_sharing || (!ascii && !utf8.isValidUtf8()))
        return QString::fromUtf8(utf8);
    const size_t key = qHash(utf8);
    const auto known = m_texts.constFind(key);
    if (known != m_texts.cend()) {
        const bool same = ascii ? QLatin1StringView(utf8) == *known
                                : QAnyStringView::equal(QUtf8StringView(utf8), QStringView(*known));
        if (same) {
            ++m_hits;
            return *known;
        }
        return QString::fromUtf8(utf8); // another text with the same hash keeps its place
    }
    QString text = QString::fromUtf8(utf8);
    if (m_texts.size() < mostShared)
        m_texts.insert(key, text);
    if (++m_misses == round) {
        m_sharing = m_hits * 8 >= m_misses;
        if (!m_sharing)
            m_texts = QHash<size_t, QString>();
        m_hits = 0;
        m_misses = 0;
    }
    return text;
}

} // namespace vesk
