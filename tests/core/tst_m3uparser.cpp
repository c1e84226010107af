// M3U text to entries, entry kinds, episode titles and stable ids.

#include "CorpusFile.h"
#include "models/Text.h"
#include "sources/m3u/Classify.h"
#include "sources/m3u/EpisodeTitle.h"
#include "sources/m3u/M3uParser.h"
#include "sources/m3u/StableId.h"
#include "sources/m3u/UrlPath.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using namespace vesk;

namespace
{

// One line per entry: name | url | logo | group | headers.
QString describe(const M3uEntry &entry)
{
    // The rows expect Referer before User-Agent even where the agent was set first, so this relies
    // on the headers iterating in key order.
    QStringList headers;
    for (auto it = entry.headers.cbegin(); it != entry.headers.cend(); ++it)
        headers << it.key() + u'=' + it.value();
    // Empty fields keep their separators, so an entry with only a name and an address ends in " |
    // |  | ". A missing field and an empty one look the same here.
    return QStringList { entry.name, entry.url, entry.logo, entry.group, headers.join(u"; ") }.join(u" | ");
}

QStringList describeAll(const QList<M3uEntry> &entries)
{
    QStringList lines;
    for (const M3uEntry &entry : entries)
        lines << describe(entry);
    return lines;
}

QString readCorpusFile(const QString &name)
{
    return QString::fromUtf8(readCorpusBytes(QStringLiteral("m3u/") + name));
}

// The members of ECMAScript's \s, for a PCRE2 character class.
QString ecmaSpace()
{
    // The doubled backslashes leave the escapes for PCRE2 to read. The list has no brackets of its
    // own, so callers can put it in a class next to other characters.
    return QStringLiteral("\\t\\n\\x{0B}\\f\\r "
                          "\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}");
}

// The title pattern with ECMAScript meaning spelled out for PCRE2: \s as its character list, \b on ASCII
// word characters, '.' stopping at line terminators, case-insensitivity for ASCII letters only, $ at the
// very end.
const QRegularExpression &ecmaEpisodeTag()
{
    // The statics are built on the first call only, which matters because the random test asks for
    // this pattern in every round.
    static const QString space = ecmaSpace();
    static const QString dot = QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");
    // Zero-width: exactly one side must be a word character. In "ShowS01E02" both "w" and "S" are,
    // so no tag can start there.
    static const QString boundary
        = QStringLiteral("(?:(?<=[A-Za-z0-9_])(?![A-Za-z0-9_])|(?<![A-Za-z0-9_])(?=[A-Za-z0-9_]))");
    // Group 1 is the text before the tag, groups 2 and 3 hold season and episode of the S/E form,
    // 4 and 5 those of the x form, and 6 is the rest. Group 1 is lazy, so the first possible tag
    // wins. "Show - 3x07" gives "Show" in group 1, "3" in group 4 and "07" in group 5, with " - "
    // taken by the separator class.
    static const QRegularExpression pattern(QStringLiteral(
        "\\A(%1*?)[%2._\\-|:]*%3(?:[Ss]([0-9]{1,3})[%2._-]*[Ee]([0-9]{1,4})|([0-9]{1,2})[Xx]([0-9]{2,3}))"
        "%3(%1*)\\z")
                                                .arg(dot, space, boundary));
    return pattern;
}

const QRegularExpression &trailingSeparators()
{
    // Anchored at the very end, so separators inside a show name stay: "Show.Name." would become
    // "Show.Name".
    static const QRegularExpression pattern(QStringLiteral("[%1._\\-|:]+\\z").arg(ecmaSpace()));
    return pattern;
}

// Reference form of the id: 64-bit FNV-1a over the bytes, cut to its low 52 bits. It is kept apart
// from the tested function so that the two can be compared.
quint64 fnv1a52(const QByteArray &bytes)
{
    quint64 hash = 14695981039346656037ULL;
    // The cast to quint8 matters where char is signed: a byte such as 0xC3 would otherwise be
    // sign-extended and flip the upper bits of the hash. The product wraps modulo 2^64, which is
    // defined for unsigned types and part of the algorithm.
    for (char byte : bytes)
        hash = (hash ^ quint8(byte)) * 1099511628211ULL;
    // The result lies between 0 and 4503599627370495, so it is also non-negative as a signed
    // 64-bit number. The start value alone masks to 735455236727589.
    return hash & ((quint64(1) << 52) - 1);
}

} // namespace

// Tests the path from playlist text to entries, and the functions that derive a name, path, kind,
// episode numbers and id from an entry's texts. Most tests are pairs: a _data slot fills a table
// and the slot of the same name runs once per row. Two helpers serve as independent references, a
// regular expression for the episode matcher and a plain FNV-1a for the ids. The last tests run
// the parser on playlists read from the corpus.
class TestM3uParser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        // The expected entries are written in the form that describe produces, one string per
        // entry and in playlist order.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("entries");

        QTest::newRow("full entry") << "#EXTM3U\n#EXTINF:-1 tvg-id=\"a\" tvg-logo=\"http://l/a.png\" "
                                       "group-title=\"News\",BBC One\nhttp://h/live/1.ts"
                                    << QStringList { "BBC One | http://h/live/1.ts | http://l/a.png | News | " };
        // The name starts after the first comma outside quotes, and later commas belong to it.
        QTest::newRow("comma in name") << "#EXTINF:-1,Name, with comma\nhttp://h/a.ts"
                                       << QStringList { "Name, with comma | http://h/a.ts |  |  | " };
        QTest::newRow("comma inside quoted values")
            << "#EXTINF:-1 tvg-logo=\"http://l/a,b.png\" tvg-language=\"English,French\" group-title=\"News, "
               "World\",Name\nhttp://h/a.ts"
            << QStringList { "Name | http://h/a.ts | http://l/a,b.png | News, World | " };
        // The first comma outside quotes directly follows the duration, so everything behind it is
        // name text. No attribute is read, and the group stays empty.
        QTest::newRow("attributes after the comma are part of the name")
            << "#EXTINF:-1,tvg-name=\"TV9 NEWS\" group-title=\"News\",TV9 News\nhttp://h/a.ts"
            << QStringList { "tvg-name=\"TV9 NEWS\" group-title=\"News\",TV9 News | http://h/a.ts |  |  | " };
        QTest::newRow("no comma: tvg-name") << "#EXTINF:-1 tvg-name=\" From Tvg \"\nhttp://h/a.ts"
                                            << QStringList { "From Tvg | http://h/a.ts |  |  | " };
        QTest::newRow("blank name: tvg-name") << "#EXTINF:-1 tvg-name=\"From Tvg\",  \t\nhttp://h/a.ts"
                                              << QStringList { "From Tvg | http://h/a.ts |  |  | " };
        // The last fallback is the final piece of the path, with the query dropped and the escapes
        // decoded.
        QTest::newRow("no name at all: from the address")
            << "#EXTINF:-1\nhttp://h/dir/My%20Channel.m3u8?token=1"
            << QStringList { "My Channel.m3u8 | http://h/dir/My%20Channel.m3u8?token=1 |  |  | " };
        QTest::newRow("unquoted attributes are not read")
            << "#EXTINF:-1 group-title=News tvg-logo=x,Name\nhttp://h/a.ts"
            << QStringList { "Name | http://h/a.ts |  |  | " };
        QTest::newRow("keys in capitals") << "#EXTINF:-1 TVG-LOGO=\"L\" Group-Title=\"G\",Name\nhttp://h/a.ts"
                                          << QStringList { "Name | http://h/a.ts | L | G | " };
        QTest::newRow("a longer key is another key")
            << "#EXTINF:-1 xtvg-logo=\"L\" my-group-title=\"G\",Name\nhttp://h/a.ts"
            << QStringList { "Name | http://h/a.ts |  |  | " };
        // A tvg-logo that is present but empty still blocks the fallback to logo. An empty
        // group-title behaves differently and gives way to #EXTGRP.
        QTest::newRow("empty tvg-logo wins over logo")
            << "#EXTINF:-1 tvg-logo=\"\" logo=\"http://l/b.png\",Name\nhttp://h/a.ts"
            << QStringList { "Name | http://h/a.ts |  |  | " };
        QTest::newRow("logo without tvg-logo") << "#EXTINF:-1 logo=\"http://l/b.png\",Name\nhttp://h/a.ts"
                                               << QStringList { "Name | http://h/a.ts | http://l/b.png |  | " };
        // The later value replaces the earlier one and is trimmed, so " B " becomes "B".
        QTest::newRow("repeated key: last value")
            << "#EXTINF:-1 group-title=\"A\" group-title=\" B \",Name\nhttp://h/a.ts"
            << QStringList { "Name | http://h/a.ts |  | B | " };
        // With the quote left open, the comma counts as quoted, so the line has neither a name nor
        // a logo. The name then comes from the address.
        QTest::newRow("unclosed quote hides the comma") << "#EXTINF:-1 tvg-logo=\"L,Name\nhttp://h/x/Chan.ts"
                                                        << QStringList { "Chan.ts | http://h/x/Chan.ts |  |  | " };
        QTest::newRow("group-title wins over #EXTGRP")
            << "#EXTGRP:Grp\n#EXTINF:-1 group-title=\"Title\",N\nhttp://h/a.ts"
            << QStringList { "N | http://h/a.ts |  | Title | " };
        // The #EXTGRP line may come before or after #EXTINF, as long as it precedes the address.
        // Its value is trimmed.
        QTest::newRow("empty group-title lets #EXTGRP through")
            << "#EXTINF:-1 group-title=\"\",N\n#EXTGRP:  Grp \nhttp://h/a.ts"
            << QStringList { "N | http://h/a.ts |  | Grp | " };
        QTest::newRow("#EXTGRP applies to the next address only")
            << "#EXTGRP:Grp\nhttp://h/a.ts\nhttp://h/b.ts"
            << QStringList { "a.ts | http://h/a.ts |  | Grp | ", "b.ts | http://h/b.ts |  |  | " };
        // The option name is trimmed and matched in any case, and the spelling with a double r is
        // stored as Referer. The commas in the agent value are kept, since this line is not split
        // at commas.
        QTest::newRow("#EXTVLCOPT headers")
            << "#EXTINF:-1,N\n#EXTVLCOPT:http-user-agent=Agent/1.0 (X, Y)\n#EXTVLCOPT: HTTP-Referrer "
               "=http://r/\nhttp://h/a.ts"
            << QStringList { "N | http://h/a.ts |  |  | Referer=http://r/; User-Agent=Agent/1.0 (X, Y)" };
        QTest::newRow("#EXTVLCOPT referer spelling, later value wins")
            << "#EXTVLCOPT:http-referrer=http://a/\n#EXTVLCOPT:http-referer=http://b/\nhttp://h/a.ts"
            << QStringList { "a.ts | http://h/a.ts |  |  | Referer=http://b/" };
        // In order: no "=" at all, an empty option name because the first "=" splits the line, a
        // blank value, and an option that sets no header.
        QTest::newRow("#EXTVLCOPT forms that are ignored")
            << "#EXTVLCOPT:http-user-agent\n#EXTVLCOPT:=http-user-agent=x\n#EXTVLCOPT:http-user-agent=  \n"
               "#EXTVLCOPT:network-caching=1000\nhttp://h/a.ts"
            << QStringList { "a.ts | http://h/a.ts |  |  | " };
        QTest::newRow("header attributes on the EXTINF line")
            << "#EXTINF:-1 http-user-agent=\"Mozilla/5.0 (KHTML, like Gecko)\" "
               "http-referrer=\"http://r/\",N\nhttp://h/a.ts"
            << QStringList {
                   "N | http://h/a.ts |  |  | Referer=http://r/; User-Agent=Mozilla/5.0 (KHTML, like Gecko)"
               };
        // Repeats are resolved per key first: http-referer ends as c and http-referrer as b. The
        // keys are then applied in the order they first appeared, so http-referrer comes last and
        // b wins.
        QTest::newRow("referrer spellings apply in the order of their first appearance")
            << "#EXTINF:-1 http-referer=\"http://a/\" http-referrer=\"http://b/\" "
               "http-referer=\"http://c/\",N\nhttp://h/a.ts"
            << QStringList { "N | http://h/a.ts |  |  | Referer=http://b/" };
        QTest::newRow("empty attribute keeps an earlier option")
            << "#EXTVLCOPT:http-user-agent=UA\n#EXTINF:-1 http-user-agent=\"\",N\nhttp://h/a.ts"
            << QStringList { "N | http://h/a.ts |  |  | User-Agent=UA" };
        QTest::newRow("headers do not carry over")
            << "#EXTVLCOPT:http-user-agent=UA\nhttp://h/a.ts\nhttp://h/b.ts"
            << QStringList { "a.ts | http://h/a.ts |  |  | User-Agent=UA", "b.ts | http://h/b.ts |  |  | " };
        // An address uses up everything gathered before it, so the second one starts without name,
        // logo or group.
        QTest::newRow("two addresses in a row")
            << "#EXTINF:-1 tvg-logo=\"L\" group-title=\"G\",First\nhttp://h/a.ts\nhttp://h/b.ts"
            << QStringList { "First | http://h/a.ts | L | G | ", "b.ts | http://h/b.ts |  |  | " };
        // A new #EXTINF drops the name, logo and group of the one before it, but headers gathered
        // since the last address remain.
        QTest::newRow("second EXTINF replaces, headers add up")
            << "#EXTINF:-1 tvg-logo=\"L\" group-title=\"G\" http-user-agent=\"UA\",First\n"
               "#EXTINF:-1 http-referrer=\"http://r/\",Second\nhttp://h/a.ts"
            << QStringList { "Second | http://h/a.ts |  |  | Referer=http://r/; User-Agent=UA" };
        // Only an address line creates an entry; #EXTINF merely prepares one.
        QTest::newRow("trailing EXTINF gives nothing") << "http://h/a.ts\n#EXTINF:-1,Orphan\n"
                                                       << QStringList { "a.ts | http://h/a.ts |  |  | " };
        QTest::newRow("EXTINF without colon") << "#EXTINF-1 tvg-id=\"x\",Nos TV \nhttp://h/live.m3u8"
                                              << QStringList { "Nos TV | http://h/live.m3u8 |  |  | " };
        // Prefixes are matched by exact case, unlike attribute keys. A line that starts with "#"
        // and is not recognised is skipped, not taken as an address.
        QTest::newRow("lower-case prefixes are comments")
            << "#extinf:-1,Lower\n#extgrp:G\nhttp://h/a.ts" << QStringList { "a.ts | http://h/a.ts |  |  | " };
        // Trimming covers Unicode blanks such as U+3000, U+00A0 and U+2003, around lines as well
        // as around values. Lines that hold only blanks give no entry.
        QTest::newRow("unicode blanks trimmed, lines indented") << QString::fromUtf16(
            u"  #EXTINF:-1 group-title=\"\u3000G\u00A0\",\u00A0Name\u2003\n\t http://h/a.ts \u00A0\n \n")
                                                                << QStringList { "Name | http://h/a.ts |  | G | " };
        QTest::newRow("no header line, plain addresses")
            << "http://h/a.ts\n\nrtsp://h/b"
            << QStringList { "a.ts | http://h/a.ts |  |  | ", "b | rtsp://h/b |  |  | " };
        // U+2028 stays inside the name. Only CR and LF forms end a line.
        QTest::newRow("line separator is no line break")
            << QString::fromUtf16(u"#EXTINF:-1,A\u2028B\nhttp://h/a.ts")
            << QStringList { QString::fromUtf16(u"A\u2028B | http://h/a.ts |  |  | ") };
        // Any line that is neither blank nor starts with "#" counts as an address, so an error
        // page yields entries. Their names are the text after the last slash: "</body>" leaves
        // "body>".
        QTest::newRow("html page") << "<html>\n<body>Not found</body>\n</html>"
                                   << QStringList { "<html> | <html> |  |  | ",
                                          "body> | <body>Not found</body> |  |  | ", "html> | </html> |  |  | " };
        QTest::newRow("only comments") << "#EXTM3U\n#EXTINF:-1,A\n# nothing\n" << QStringList {};
        QTest::newRow("empty") << "" << QStringList {};
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, entries);
        QCOMPARE(describeAll(parseM3u(text)), entries);
    }

    void lineEndingsAndByteOrderMark_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("BOM and CRLF") << QString(QChar(0xFEFF)) << "\r\n";
        QTest::newRow("CR alone") << QString() << "\r";
        QTest::newRow("BOM before the first entry line") << QString(QChar(0xFEFF)) << "\n";
    }

    void lineEndingsAndByteOrderMark()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, lineEnd);
        // Two entries, the first with a group and a header, the second with #EXTGRP, and a blank
        // line between them. A wrongly split line ending would change at least one field.
        const QStringList lines { "#EXTM3U", "#EXTINF:-1 group-title=\"G\",One", "#EXTVLCOPT:http-user-agent=UA",
            "http://h/1.ts", "", "#EXTGRP:X", "http://h/2.ts" };
        const QList<M3uEntry> plain = parseM3u(lines.join(u'\n'));
        // Guards the comparisons below, which would also pass if both sides were empty lists.
        QCOMPARE(plain.size(), 2);
        // The extra line ending after the last address must not add an entry.
        QCOMPARE(describeAll(parseM3u(prefix + lines.join(lineEnd) + lineEnd)), describeAll(plain));
        // Starts at the first address, so the byte-order mark stands directly before it and would
        // end up in the address if it were not removed.
        QCOMPARE(describeAll(parseM3u(prefix + lines.mid(3).join(lineEnd))),
            describeAll(parseM3u(lines.mid(3).join(u'\n'))));
    }

    // Every line of a file that ends its lines with CR alone must not search the rest of the file for a LF.
    void longFileWithCarriageReturnsOnly()
    {
        QByteArray body;
        // Each round adds two lines, 400000 in all. No time is measured, so a search that runs to
        // the end of the text for every line would show only as a very slow run.
        for (int i = 0; i < 200000; ++i)
            body += "#EXTINF:-1,Channel " + QByteArray::number(i) + "\rhttp://h/" + QByteArray::number(i) + ".ts\r";
        // Uses the entry point that takes UTF-8 bytes directly instead of a decoded string.
        const QList<M3uEntry> entries = parseM3uUtf8(body);
        QCOMPARE(entries.size(), 200000);
        QCOMPARE(entries.last().name, QStringLiteral("Channel 199999"));
    }

    void nameFromUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("escaped space") << "http://h/dir/My%20Show.mp4"
                                       << "My Show.mp4";
        // A plus sign is read as a space, as in form encoding, even though it stands in the path.
        QTest::newRow("plus") << "http://h/dir/a+b.ts"
                              << "a b.ts";
        QTest::newRow("utf-8 escapes") << "http://h/caf%C3%A9.ts" << QString::fromUtf16(u"caf\u00E9.ts");
        QTest::newRow("raw non-ASCII") << QString::fromUtf16(u"http://h/\uD55C\uAD6D.m3u8")
                                       << QString::fromUtf16(u"\uD55C\uAD6D.m3u8");
        QTest::newRow("trailing slash: directory") << "http://h/dir/sub/"
                                                   << "sub";
        QTest::newRow("query and fragment ignored") << "http://h/x.ts?name=y/z#a/b"
                                                    << "x.ts";
        QTest::newRow("no path: whole address") << "http://h"
                                                << "http://h";
        QTest::newRow("root path: whole address") << "http://h/"
                                                  << "http://h/";
        // The port is not a number, so the text does not parse as a URI. It is then simply cut
        // after its last slash, which here lies in the query, leaving "b".
        QTest::newRow("no URI: last piece of the text") << "http://h:port/x%20y?q=a/b"
                                                        << "b";
        QTest::newRow("relative reference") << "folder/clip%201.mkv"
                                            << "clip 1.mkv";
        // The piece decodes to a single space and would give a blank name, so the address is used
        // as written, escape included.
        QTest::newRow("blank piece: whole address") << "http://h/dir/%20"
                                                    << "http://h/dir/%20";
        QTest::newRow("byte-order mark piece: whole address")
            << QString::fromUtf16(u"http://h/\uFEFF") << QString::fromUtf16(u"http://h/\uFEFF");
        // One malformed escape leaves the whole piece undecoded, so the plus sign stays as well.
        QTest::newRow("malformed escape kept") << "http://h/a+b%zz.ts"
                                               << "a+b%zz.ts";
        QTest::newRow("short escape kept") << "http://h/a%2"
                                           << "a%2";
        // 0xFF never occurs in UTF-8, so decoding fails for the whole piece and even the valid %20
        // remains.
        QTest::newRow("escape that is no UTF-8 kept") << "http://h/a%FF%20b.ts"
                                                      << "a%FF%20b.ts";
        // 0xC3 opens a two-byte character, but the raw letter after it is a character of its own
        // and cannot complete it.
        QTest::newRow("escape splitting a character kept")
            << QString::fromUtf16(u"http://h/%C3\u00E9") << QString::fromUtf16(u"%C3\u00E9");
    }

    void nameFromUrl()
    {
        QFETCH(QString, url);
        QTEST(_nameFromUrl(url), "name");
    }

    void pathOf_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("path");
        QTest::newRow("lower-cased, no query or fragment") << "http://H:8080/Movie/A.MKV?x=1#f"
                                                           << "/movie/a.mkv";
        // Characters not allowed in a path are escaped as UTF-8 bytes before lower-casing, so the
        // hex digits come out lower-case too: U+00FC becomes "%c3%bc".
        QTest::newRow("characters escaped") << QString::fromUtf16(u"http://h/a b/\u00FC].ts") << "/a%20b/%c3%bc%5d.ts";
        QTest::newRow("colons in the path") << "rtmp://h/_definst_/mp4:Moldova"
                                            << "/_definst_/mp4:moldova";
        // The authority runs to the first slash, so a second "@" in it does not disturb the path.
        QTest::newRow("user information") << "http://user@host.example@1.2.3.4/Live/X"
                                          << "/live/x";
        QTest::newRow("IPv6 host") << "http://[::1]:80/A.ts"
                                   << "/a.ts";
        // An address that does not parse is returned whole in lower case, with its query still
        // attached.
        QTest::newRow("bad port: whole address") << "http://h:x/A?Q"
                                                 << "http://h:x/a?q";
        QTest::newRow("bad scheme: whole address") << "my tv:/A"
                                                   << "my tv:/a";
        QTest::newRow("relative reference") << "Dir/File.TS"
                                            << "dir/file.ts";
        QTest::newRow("'@' and ':' in the path, not the authority") << "http://h:1/a@b:c/X"
                                                                    << "/a@b:c/x";
        // The fragment starts at the first "#", and the "?" behind it is part of the fragment.
        QTest::newRow("fragment before a '?'") << "http://h/A#b?c"
                                               << "/a";
        // The slash belongs to the query, so the path is empty.
        QTest::newRow("query right after the host") << "http://h?x/y"
                                                    << "";
    }

    void pathOf()
    {
        QFETCH(QString, url);
        QTEST(_pathOf(url), "path");
    }

    // The rows fix the order of the checks: a /movie/, /series/ or /live/ folder decides first,
    // then a video file extension, and only with such an extension does the name matter.
    // Everything else is live.
    void classify_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::addColumn<M3uKind>("kind");
        QTest::newRow("/Movie/ with any extension") << "http://h/MOVIE/u/p/1.ts"
                                                    << "Film" << M3uKind::movie;
        QTest::newRow("/series/") << "http://h/series/u/p/1.mkv"
                                  << "No tag" << M3uKind::episode;
        // The folder outranks both the .mp4 extension and the episode tag in the name.
        QTest::newRow("/live/ before the extension") << "http://h/live/u/p/1.mp4"
                                                     << "Show S01E01" << M3uKind::live;
        QTest::newRow(".MKV without a tag") << "http://h/files/Film.MKV"
                                            << "Film" << M3uKind::movie;
        // Same extension as the row above, but the tag in the name turns the movie into an
        // episode.
        QTest::newRow(".mkv with a tag") << "http://h/files/x.mkv"
                                         << "Show S01E02" << M3uKind::episode;
        // A tag alone does not make an episode; .ts stays live.
        QTest::newRow(".ts") << "http://h/files/x.ts"
                             << "Show S01E02" << M3uKind::live;
        QTest::newRow(".mp4 only in the query") << "http://h/play?file=a.mp4"
                                                << "Film" << M3uKind::live;
        QTest::newRow(".mp4 only in the fragment") << "http://h/a.m3u#.mp4"
                                                   << "Film" << M3uKind::live;
        QTest::newRow("/movies/ is no /movie/") << "http://h/movies/x.ts"
                                                << "Film" << M3uKind::live;
        QTest::newRow("escaped name in path") << "http://h/v/My%20Film.m4v"
                                              << "My Film" << M3uKind::movie;
        QTest::newRow("/Series/ in capitals") << "http://h/SeRiEs/u/p/1.ts"
                                              << "No tag" << M3uKind::episode;
        // The path ends in "/live/" and not in ".mp4", since the extension is looked for only at
        // the very end.
        QTest::newRow("/live/ ending the path") << "http://h/x.mp4/LIVE/"
                                                << "Film" << M3uKind::live;
        QTest::newRow(".m3u8") << "http://h/files/x.m3u8"
                               << "Show S01E02" << M3uKind::live;
        // The path "/a" has two characters, fewer than ".mp4", so the extension check must cope
        // with a text shorter than what it looks for.
        QTest::newRow("path shorter than an extension") << "http://h/a"
                                                        << "Film" << M3uKind::live;
    }

    void classify()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        // The namespace is needed because the slot of the same name hides the function inside this
        // class. Only name and address are filled in, so the kind must follow from these two.
        QTEST(vesk::classify(M3uEntry { name, url, {}, {}, {}, {}, {}, {} }), "kind");
    }

    void episodeParts_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("show");
        // The numbers in the rows carry the LL suffix because QTest requires a value's type to
        // match its column, and a plain int is not a qint64.
        QTest::addColumn<qint64>("season");
        QTest::addColumn<qint64>("episode");
        QTest::newRow("S01E02") << "Show Name S01E02"
                                << "Show Name" << 1LL << 2LL;
        QTest::newRow("dotted s2.e10") << "Show.Name.s2.e10"
                                       << "Show.Name" << 2LL << 10LL;
        QTest::newRow("3x07") << "Show - 3x07"
                              << "Show" << 3LL << 7LL;
        // Nothing stands before the tag, so the whole title serves as the show name while the
        // numbers are still read.
        QTest::newRow("title starts with the tag") << "S01E05 Pilot"
                                                   << "S01E05 Pilot" << 1LL << 5LL;
        // Without a tag the season is 1 and the episode 0, and the show is the trimmed title.
        QTest::newRow("no tag") << "  Just a film "
                                << "Just a film" << 1LL << 0LL;
        QTest::newRow("no boundary before S") << "ShowS01E02"
                                              << "ShowS01E02" << 1LL << 0LL;
        // The underscore is a separator but also a word character, so there is no word boundary
        // between it and the "S".
        QTest::newRow("underscore is a word character") << "Show_S01E02"
                                                        << "Show_S01E02" << 1LL << 0LL;
        QTest::newRow("no boundary after the tag") << "Show S01E02x"
                                                   << "Show S01E02x" << 1LL << 0LL;
        QTest::newRow("first tag wins") << "Show S01E02 - S03E04"
                                        << "Show" << 1LL << 2LL;
        QTest::newRow("separators inside the tag") << "Show: S02 _ E03 | Title"
                                                   << "Show" << 2LL << 3LL;
        // A bar may stand before the tag but not between the season and the episode.
        QTest::newRow("bar is no inner separator") << "Show S02|E03"
                                                   << "Show S02|E03" << 1LL << 0LL;
        QTest::newRow("no-break space") << QString::fromUtf16(u"Show\u00A0S01E02") << "Show" << 1LL << 2LL;
        QTest::newRow("ideographic space")
            << QString::fromUtf16(u"\u756a\u7d44\u3000s03e04") << QString::fromUtf16(u"\u756a\u7d44") << 3LL << 4LL;
        QTest::newRow("line separator before the tag")
            << QString::fromUtf16(u"Show\u2028S01E02") << "Show" << 1LL << 2LL;
        // The text after the tag may not contain a line terminator, so the tag is rejected. Before
        // the tag, as in the row above, U+2028 is an accepted separator.
        QTest::newRow("line separator after the tag")
            << QString::fromUtf16(u"Show S01E02\u2028x") << QString::fromUtf16(u"Show S01E02\u2028x") << 1LL << 0LL;
        // U+017F is a case variant of "s" in Unicode, so a Unicode-wide case-insensitive match
        // would wrongly accept it.
        QTest::newRow("long s is no S") << QString::fromUtf16(u"Show \u017F01E02")
                                        << QString::fromUtf16(u"Show \u017F01E02") << 1LL << 0LL;
        QTest::newRow("four season digits") << "Show S1234E01"
                                            << "Show S1234E01" << 1LL << 0LL;
        // Four digits are the limit, and stopping after "1234" fails because there is no word
        // boundary before the "5".
        QTest::newRow("five episode digits") << "Show S01E12345"
                                             << "Show S01E12345" << 1LL << 0LL;
        // The failed S/E tag does not end the search: 1x05 gives season 1 and episode 5. The
        // failed tag remains part of the show name.
        QTest::newRow("later tag after a failed one") << "Show S1234E01 1x05"
                                                      << "Show S1234E01" << 1LL << 5LL;
        QTest::newRow("one episode digit after x") << "Show 1x2"
                                                   << "Show 1x2" << 1LL << 0LL;
        // At most two season digits are allowed, and starting at "23x01" fails because no word
        // boundary lies between "1" and "2".
        QTest::newRow("three season digits before x") << "Show 123x01"
                                                      << "Show 123x01" << 1LL << 0LL;
    }

    void episodeParts()
    {
        QFETCH(QString, title);
        const EpisodeParts parts = vesk::episodeParts(title);
        QTEST(parts.show, "show");
        QTEST(parts.season, "season");
        QTEST(parts.episode, "episode");
    }

    // The hand-written matcher against the pattern run by a regular expression engine, on random titles
    // made of the characters that decide a match.
    void episodeTagAgreesWithThePattern()
    {
        // An invalid pattern would never match, so this has to be checked before the comparisons
        // below mean anything.
        QVERIFY(ecmaEpisodeTag().isValid());
        // Whole tags are among the pieces so that matches are frequent, and fragments so that near
        // misses are too. U+0085 is a space to QChar::isSpace but is not in the list of ecmaSpace,
        // so it exposes a matcher that uses the wrong set.
        const QStringList pieces { "S", "s", "E", "e", "x", "X", "0", "12", "123", "1234", "a", "_", ".", "-", "|", ":",
            " ", "S01E02", "s1.e2", "1x05", QString::fromUtf16(u"\u00A0"), QString::fromUtf16(u"\u3000"), "\n",
            QString::fromUtf16(u"\u2028"), QString::fromUtf16(u"\u0085"), QString::fromUtf16(u"\u017F") };
        // The fixed seed gives the same titles on every run, so a failure can be repeated.
        QRandomGenerator random(20240611);
        int matches = 0;
        for (int round = 0; round < 30000; ++round) {
            QString title;
            // Gives 0 to 8 pieces, so the empty title is covered too.
            const int length = random.bounded(9);
            for (int i = 0; i < length; ++i)
                title += pieces[random.bounded(pieces.size())];
            const QRegularExpressionMatch match = ecmaEpisodeTag().match(title);
            QCOMPARE(hasEpisodeTag(title), match.hasMatch());
            if (!match.hasMatch())
                continue;
            ++matches;
            const EpisodeParts parts = vesk::episodeParts(title);
            // Only one of the two forms can match, and the groups of the other are empty. For
            // "1x05" groups 2 and 3 are empty, so season 1 and episode 5 come from groups 4 and 5.
            const QString seasonText = match.captured(2).isEmpty() ? match.captured(4) : match.captured(2);
            const QString episodeText = match.captured(3).isEmpty() ? match.captured(5) : match.captured(3);
            QCOMPARE(parts.season, seasonText.toLongLong());
            QCOMPARE(parts.episode, episodeText.toLongLong());
            const QString show = trimmed(match.captured(1).remove(trailingSeparators()));
            // When nothing is left before the tag, the trimmed title is expected instead, as in
            // the row "title starts with the tag".
            QCOMPARE(parts.show, show.isEmpty() ? trimmed(title) : show);
        }
        // Makes sure that the checks on show, season and episode really ran, for more than a tenth
        // of the titles.
        QVERIFY(matches > 3000);
    }

    void stableId_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << "http://h/live/u/p/1.ts";
        QTest::newRow("two-byte") << QString::fromUtf16(u"caf\u00E9");
        QTest::newRow("three-byte") << QString::fromUtf16(u"\uD55C\uAD6D");
        // One character stored as two UTF-16 units but four UTF-8 bytes. Encoding each unit by
        // itself would give different bytes and so a different id.
        QTest::newRow("surrogate pair") << QString::fromUtf16(u"tv \U0001F4FA");
    }

    void stableId()
    {
        QFETCH(QString, text);
        // The reference hashes the UTF-8 bytes, so the id of a UTF-16 string must equal the hash
        // of its UTF-8 form.
        QCOMPARE(quint64(vesk::stableId(text)), fnv1a52(text.toUtf8()));
        // Text still in its UTF-8 bytes gets the id of its decoded form.
        QCOMPARE(vesk::stableId(QByteArrayView(text.toUtf8())), vesk::stableId(text));
    }

    void stableIdKnownValues()
    {
        // Fixed numbers also catch a change made to both the function and the reference above,
        // which would still agree with each other.
        QCOMPARE(vesk::stableId(u"abc"), 4400352996710219LL);
        QCOMPARE(vesk::stableId(u""), 735455236727589LL);
        QVERIFY(vesk::stableId(u"http://h/1.ts") != vesk::stableId(u"http://h/2.ts"));
    }

    void corpusPlaylistsParse()
    {
        const QStringList files = corpusPlaylists();
        // The exact count keeps a missing corpus from passing as an empty loop. Adding or removing
        // a playlist means changing it.
        QCOMPARE(files.size(), 19);
        for (const QString &file : files) {
            const QString text = readCorpusFile(file);
            const QList<M3uEntry> entries = parseM3u(text);
            QVERIFY2(!entries.isEmpty(), qPrintable(file));
            for (const M3uEntry &entry : entries) {
                // Holds for every entry because a missing name falls back to tvg-name and then to
                // the address.
                QVERIFY2(!entry.name.isEmpty(), qPrintable(file + QStringLiteral(": ") + entry.url));
                QVERIFY2(!entry.url.startsWith(u'#'), qPrintable(file + QStringLiteral(": ") + entry.url));
            }
        }
    }

    void corpusCounts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("withUserAgent");
        QTest::addColumn<int>("withReferer");
        // The numbers are entries, entries with a User-Agent and entries with a Referer, so they
        // depend on the exact content of the corpus files.
        QTest::newRow("in: CRLF, options") << "current__in.m3u" << 752 << 15 << 21;
        QTest::newRow("id_denstv: both options on every entry") << "current__id_denstv.m3u" << 53 << 53 << 53;
        QTest::newRow("vn_fptplay: option values with commas") << "hist-2023-01__vn_fptplay.m3u" << 34 << 34 << 0;
        QTest::newRow("us 2021: largest") << "hist-2021-06__us.m3u" << 1832 << 3 << 0;
        QTest::newRow("bq: EXTINF without colon") << "hist-2023-01__bq.m3u" << 1 << 0 << 0;
        QTest::newRow("generated index: attribute and option headers")
            << "iptv-org-testdata__generated-index.m3u" << 12 << 1 << 1;
    }

    void corpusCounts()
    {
        QFETCH(QString, file);
        const QList<M3uEntry> entries = parseM3u(readCorpusFile(file));
        // The cast is needed because the column is an int and the list size is a wider type; QTEST
        // compares values of the same type only.
        QTEST(int(entries.size()), "entries");
        const auto withHeader = [&](const QString &header) {
            // Counts entries that have the header at all, whatever its value. The key must be
            // given in the spelling the parser stores, such as Referer.
            return int(std::count_if(entries.cbegin(), entries.cend(),
                [&](const M3uEntry &entry) { return entry.headers.contains(header); }));
        };
        QTEST(withHeader(QStringLiteral("User-Agent")), "withUserAgent");
        QTEST(withHeader(QStringLiteral("Referer")), "withReferer");
    }

    void corpusQuirks()
    {
        const QList<M3uEntry> india = parseM3u(readCorpusFile(QStringLiteral("hist-2021-06__in.m3u")));
        // Attributes written after the comma, found in a real playlist: the text up to the last
        // comma stays in the name, and the group below is empty although the name mentions one.
        QCOMPARE(india[10].name,
            QStringLiteral(
                "tvg-name=\"TV9 NEWS\" tvg-logo=\"https://www.lyngsat-logo.com/logo/tv/tt/tv-9-telugu-in.png\" "
                "tvg-language=\"telugu\" group-title=\"News\",TV9 News"));
        QCOMPARE(india[10].group, QString());

        const QList<M3uEntry> vietnam = parseM3u(readCorpusFile(QStringLiteral("hist-2023-01__vn_fptplay.m3u")));
        QVERIFY(vietnam[0].headers.value(QStringLiteral("User-Agent")).contains(u"KHTML, like Gecko"));

        const QList<M3uEntry> generated
            = parseM3u(readCorpusFile(QStringLiteral("iptv-org-testdata__generated-index.m3u")));
        QCOMPARE(generated[2].name, QStringLiteral("Andorra TV (720p) [Not 24/7]"));
        QCOMPARE(generated[2].headers.value(QStringLiteral("Referer")), QStringLiteral("http://imn.iq"));
        // Header text appended to the address behind a bar is not split off; it stays part of the
        // address.
        QVERIFY(generated[2].url.endsWith(u"|Origin=\"https://origin.xyz\""));
        // A group value that lists several groups is kept as one string, semicolon included.
        QCOMPARE(generated[5].group, QStringLiteral("General;News"));

        const QList<M3uEntry> bonaire = parseM3u(readCorpusFile(QStringLiteral("hist-2023-01__bq.m3u")));
        QCOMPARE(bonaire[0].name, QStringLiteral("Nos TV Bonaire"));
    }
};

QTEST_GUILESS_MAIN(TestM3uParser)
#include "tst_m3uparser.moc"
