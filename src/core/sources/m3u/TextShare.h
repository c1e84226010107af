#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace vesk
{

// No byte beyond 0x7F: the bytes read the same as UTF-8 and as Latin-1.
bool isAscii(QByteArrayView bytes);

// Texts of one playlist decoded once and shared wherever they repeat, not only from one entry to the
// next: a large playlist names the same channel and shows the same logo many times over (a real one of
// 100,000 entries has 28,000 different names), and each copy would be an allocation of its own. Keyed by
// a hash of the bytes, each hit checked against the text, so the pool holds little more than the texts.
// One pool per kind of text and load, used by one thread.
class TextShare
{
public:
    // The text of `utf8` (malformed sequences replaced); null when empty.
    QString take(QByteArrayView utf8);

private:
    QString shared(QByteArrayView utf8, bool ascii);

    static constexpr qsizetype mostShared = qsizetype(1) << 17;
    // A pool that hardly ever hits (a playlist of different names) costs more than it saves: after each
    // round of this many new texts, sharing goes on only if at least one take in eight was a hit.
    static constexpr qsizetype round = 4096;

    QHash<size_t, QString> m_texts;
    qsizetype m_hits = 0;
    qsizetype m_misses = 0;
    bool m_sharing = true;
    QString m_last;
};

} // namespace vesk
