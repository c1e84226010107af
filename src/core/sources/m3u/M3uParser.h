#pragma once
// Plain and extended M3U text to a flat list of entries.

#include "sources/m3u/M3uEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace vesk
{

// Every non-empty line that does not start with '#' becomes an entry, in order, with the name, logo,
// group and headers that the "#EXTINF", "#EXTGRP:" and "#EXTVLCOPT:" lines before it gave. One pass; never
// fails.
QList<M3uEntry> parseM3u(QStringView text);

// The same for UTF-8 bytes, which are read as UTF-8 with malformed sequences replaced by U+FFFD. Works on
// the bytes and decodes only the pieces that become texts, which is what makes large downloads fast.
QList<M3uEntry> parseM3uUtf8(QByteArrayView utf8);

// parseM3uUtf8 for a playlist that arrives piece by piece: appends the entries of `utf8` to `entries` and
// returns how many of its bytes are done with. Unless `last`, that is up to the line of the last entry:
// the lines after it (an incomplete one, or an "#EXTINF" whose address has not come yet) are read again
// with the next piece, which must start with them. Reading a playlist this way gives what reading it whole
// gives.
qsizetype readM3uEntries(QByteArrayView utf8, bool last, QList<M3uEntry> &entries);

// The catch-up attributes of an "#EXTINF" line's attributes ("catchup", "catchup-days", "catchup-source",
// "catchup-correction", and the older "timeshift" and "tvg-rec"), keyed by their names in lower case (as
// catchup::archiveFromAttributes reads them); a later value of a key replaces an earlier one.
QHash<QString, QString> archiveAttributes(QByteArrayView head);

// One entry as it stands in the playlist's bytes: trimmed, not decoded yet.
struct M3uEntryBytes {
    QByteArrayView url;
    QByteArrayView name; // empty when the lines before it gave none: the name then comes from the address
    QByteArrayView logo;
    QByteArrayView group;
    QMap<QString, QString> headers;
    QByteArrayView tvgId; // for finding the channel in a programme guide
    QByteArrayView tvgName;
    QByteArrayView tvgShift;
    // The attributes of its "#EXTINF" line when they hold catch-up ones (see archiveAttributes); null
    // otherwise, which is nearly always.
    QByteArrayView archiveHead;
    // An "#EXTINF" line came before it, or the "#EXTM3U" header: the text calls itself a playlist.
    bool marked = false;
};

// What the "#EXTM3U" line at the top of a playlist says about its programme guides: every address of its
// "x-tvg-url", "url-tvg" and "tvg-url" attributes (each may be a comma-separated list), in order and once
// each, the default "tvg-shift" (hours) and the defaults of the catch-up attributes ("catchup",
// "catchup-days", "catchup-source", "catchup-correction", keyed in lower case). Empty when the playlist
// has no such line.
struct M3uHeader {
    QStringList guideUrls;
    QString tvgShift;
    QHash<QString, QString> archive;
};
M3uHeader readM3uHeader(QByteArrayView utf8);

// readM3uEntries without making entries: each entry's bytes are handed to `take` in order, valid during
// the call. For a reader that keeps only some of each entry's texts, or keeps them otherwise.
qsizetype readM3uEntryBytes(QByteArrayView utf8, bool last, const std::function<void(M3uEntryBytes &)> &take);

// Texts that repeat from one entry to the next (a group, a series' logo) decoded once and shared. Keeps
// its own copy of the last bytes, so that it may outlive the piece they came from.
class RepeatedText
{
public:
    QString take(QByteArrayView utf8)
    {
        if (utf8 != QByteArrayView(m_lastBytes)) {
            m_lastBytes = utf8.toByteArray();
            m_last = QString::fromUtf8(utf8);
        }
        return m_last;
    }

private:
    QByteArray m_lastBytes;
    QString m_last;
};

// A display name made from an address: the last non-empty piece of its path with '+' read as a space and
// percent-escapes decoded as UTF-8. A piece whose escapes don't decode (a '%' without two hexadecimal
// digits, bytes that are no UTF-8) is kept as it stands rather than failing the playlist.
QString _nameFromUrl(QStringView address);

} // namespace vesk
