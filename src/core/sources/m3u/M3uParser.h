#pragma once
// Plain and extended M3U text to a flat list of entries.

#include "sources/m3u/M3uEntry.h"

#include <QByteArrayView>
#include <QList>
#include <QStringView>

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

// A display name made from an address: the last non-empty piece of its path with '+' read as a space and
// percent-escapes decoded as UTF-8. A piece whose escapes don't decode (a '%' without two hexadecimal
// digits, bytes that are no UTF-8) is kept as it stands rather than failing the playlist.
QString _nameFromUrl(QStringView address);

} // namespace vesk
