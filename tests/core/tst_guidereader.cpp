// XMLTV as real feeds send it, read into a stored guide: times, the schedule's repairs, the bytes, the
// packings and the limits.

#include "GuideFixture.h"
#include "guide/GuideTime.h"
#include "guide/GuideUnpacker.h"
#include "models/Exceptions.h"

#include <QTest>
#include <zlib.h>

using namespace vesk;
using namespace vesk::test;

namespace
{

// The trailing Z in the texts makes Qt read them as UTC, so the expected seconds do not depend on
// the time zone of the machine running the tests.
qint64 utc(const char *isoTime)
{
    return QDateTime::fromString(QString::fromLatin1(isoTime), Qt::ISODate).toSecsSinceEpoch();
}

// `bytes` packed as one gzip member.
QByteArray gzip(QByteArrayView bytes)
{
    z_stream stream {};
    // Window bits of 15 plus 16 ask zlib for a gzip header and trailer instead of its own zlib
    // wrapper.
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream and gives the largest size the output can reach,
    // so one deflate call with Z_FINISH can write the whole member without a loop.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    // zlib declares its input pointer without const, but deflate only reads from it, so casting
    // the const away leaves the caller's bytes unchanged.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts off the tail beyond what deflate wrote; those bytes were never initialised.
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace

// Most tests come as a pair: the slot ending in _data fills a table, and Qt Test runs the slot of
// the same name once for each row. Apart from the tests of the time reader and the unpacker, a
// test builds a stored guide from XML bytes under m_dir and compares what can be read back from
// the store.
class TestGuideReader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each row; a failure here keeps that test
    // from running without a folder to write to.
    void init() { QVERIFY(m_dir.isValid()); }

    // Pairs the text of a start or stop attribute with its UTC seconds. The value -1 can stand for
    // "no time" because the real times in the table are all in 2024 and so positive.
    void times_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("expected"); // -1: no time
        const qint64 none = -1;
        // The offset says how far the written clock is ahead of UTC, so it is subtracted: 12:00 at
        // +0100 is 11:00 UTC.
        QTest::newRow("+0100") << QByteArray("20240101120000 +0100") << utc("2024-01-01T11:00:00Z");
        QTest::newRow("no offset is UTC") << QByteArray("20240101120000") << utc("2024-01-01T12:00:00Z");
        QTest::newRow("12 digits") << QByteArray("202401011200 +0000") << utc("2024-01-01T12:00:00Z");
        QTest::newRow("+01:00") << QByteArray("20240101120000 +01:00") << utc("2024-01-01T11:00:00Z");
        // A negative offset is added, and its minutes count even when the hours are zero: 12:00 at
        // -0030 is 12:30 UTC.
        QTest::newRow("-0030") << QByteArray("20240101120000 -0030") << utc("2024-01-01T12:30:00Z");
        // Hours and minutes of the offset are both applied: 12:00 less 5 hours 45 minutes is 06:15
        // UTC.
        QTest::newRow("+0545") << QByteArray("20240101120000 +0545") << utc("2024-01-01T06:15:00Z");
        QTest::newRow("offset without a blank") << QByteArray("20240101120000+0200") << utc("2024-01-01T10:00:00Z");
        QTest::newRow("Z") << QByteArray("20240101120000 Z") << utc("2024-01-01T12:00:00Z");
        // The zone's offset has to be looked up for the date in the text. London is level with UTC
        // in January, so 12:00 stays 12:00, but an hour ahead in July, so the next row's 12:00
        // becomes 11:00 UTC.
        QTest::newRow("named zone in winter")
            << QByteArray("20240101120000 Europe/London") << utc("2024-01-01T12:00:00Z");
        QTest::newRow("named zone in summer")
            << QByteArray("20240701120000 Europe/London") << utc("2024-07-01T11:00:00Z");
        QTest::newRow("named zone far east") << QByteArray("20240101120000 Asia/Tokyo") << utc("2024-01-01T03:00:00Z");
        QTest::newRow("trailing blanks") << QByteArray("20240101120000 +0000  ") << utc("2024-01-01T12:00:00Z");
        // 2024 is a leap year, so this date is real; the row for 30 February below shows that a
        // day the month lacks is refused and not rolled over into March.
        QTest::newRow("leap day") << QByteArray("20240229120000") << utc("2024-02-29T12:00:00Z");
        QTest::newRow("bad month") << QByteArray("20241301120000 +0000") << none;
        QTest::newRow("month zero") << QByteArray("20240001120000") << none;
        QTest::newRow("30 February") << QByteArray("20240230120000") << none;
        // Refused, and not taken as midnight of the following day.
        QTest::newRow("hour 24") << QByteArray("20240101240000") << none;
        // A zone or offset that cannot be understood makes the whole text unusable. Falling back
        // to UTC would put the programme at a wrong hour without any sign of it.
        QTest::newRow("unknown zone") << QByteArray("20240101120000 Mars/Olympus") << none;
        QTest::newRow("offset too short") << QByteArray("20240101120000 +01") << none;
        QTest::newRow("offset out of range") << QByteArray("20240101120000 +1900") << none;
        QTest::newRow("10 digits") << QByteArray("2024010112") << none;
        QTest::newRow("empty") << QByteArray() << none;
        QTest::newRow("words") << QByteArray("tomorrow") << none;
    }

    void times()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, expected);
        // One reader serves both reads below, since it keeps state between calls.
        GuideTimeReader reader;
        const std::optional<qint64> time = reader.read(text);
        if (expected < 0) {
            // value_or lets the failure message print a number without dereferencing an optional
            // that may be empty.
            QVERIFY2(!time, qPrintable(QString::number(time.value_or(0))));
        } else {
            QVERIFY(time);
            QCOMPARE(*time, expected);
            QCOMPARE(reader.read(text), time); // again, from the zone the reader keeps
        }
    }

    // Each expected line is the channel, start and stop in UTC, and title. Programmes written
    // without a channel argument land on channel "c". The last column counts programmes whose
    // times were changed or that were dropped by the schedule's repair.
    void schedule_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<qint64>("repaired");

        QTest::newRow("in order") << tv(
            programme("20240101120000", "20240101130000", "A") + programme("20240101130000", "20240101140000", "B"))
                                  << QStringList { "c 12:00-13:00 A", "c 13:00-14:00 B" } << qint64(0);
        // A claims to stop at 11:00, before its start at 12:00. The stop is discarded and B's
        // start at 13:00 takes its place, which counts as one repair.
        QTest::newRow("stop before start is filled from the next start")
            << tv(programme("20240101120000", "20240101110000", "A")
                   + programme("20240101130000", "20240101140000", "B"))
            << QStringList { "c 12:00-13:00 A", "c 13:00-14:00 B" } << qint64(1);
        // Both programmes start at 12:00, but the one with no length goes and A keeps its full
        // hour.
        QTest::newRow("zero length is dropped") << tv(
            programme("20240101120000", "20240101120000", "Gone") + programme("20240101120000", "20240101130000", "A"))
                                                << QStringList { "c 12:00-13:00 A" } << qint64(1);
        QTest::newRow("missing stop is filled from the next start")
            << tv(programme("20240101120000", QByteArray(), "A") + programme("20240101124500", "20240101130000", "B"))
            << QStringList { "c 12:00-12:45 A", "c 12:45-13:00 B" } << qint64(1);
        // B has no stop and no later programme to take one from, so it is dropped, and the drop
        // counts as a repair.
        QTest::newRow("missing stop of the last programme")
            << tv(programme("20240101120000", "20240101130000", "A") + programme("20240101130000", QByteArray(), "B"))
            << QStringList { "c 12:00-13:00 A" } << qint64(1);
        // The second A is dropped and counted; the first B still follows directly at 13:00.
        QTest::newRow("exact duplicates") << tv(programme("20240101120000", "20240101130000", "A")
            + programme("20240101120000", "20240101130000", "A") + programme("20240101130000", "20240101140000", "B"))
                                          << QStringList { "c 12:00-13:00 A", "c 13:00-14:00 B" } << qint64(1);
        // A runs to 13:30 but B starts at 13:00, so A loses its last half hour and B is left as it
        // was.
        QTest::newRow("overlap is cut at the next start") << tv(
            programme("20240101120000", "20240101133000", "A") + programme("20240101130000", "20240101140000", "B"))
                                                          << QStringList { "c 12:00-13:00 A", "c 13:00-14:00 B" }
                                                          << qint64(1);
        // Order in the feed decides between two programmes with the same start, so a correction
        // sent further down replaces the earlier entry.
        QTest::newRow("same start: the later one stays") << tv(programme("20240101120000", "20240101130000", "First")
            + programme("20240101120000", "20240101130000", "Second"))
                                                         << QStringList { "c 12:00-13:00 Second" } << qint64(1);
        // Sorting by start is not a repair: the count stays 0 although the feed had B before A.
        QTest::newRow("out of order") << tv(
            programme("20240101130000", "20240101140000", "B") + programme("20240101120000", "20240101130000", "A"))
                                      << QStringList { "c 12:00-13:00 A", "c 13:00-14:00 B" } << qint64(0);
        // Programmes are grouped by channel before neighbours are compared. Taken in feed order,
        // X1 and Y1 share a start and one would be dropped as a duplicate of the other.
        QTest::newRow("interleaved channels")
            << tv("<channel id=\"x\"/><channel id=\"y\"/>" + programme("20240101120000", "20240101130000", "X1", "x")
                   + programme("20240101120000", "20240101130000", "Y1", "y")
                   + programme("20240101130000", "20240101140000", "X2", "x")
                   + programme("20240101130000", "20240101140000", "Y2", "y"))
            << QStringList { "x 12:00-13:00 X1", "x 13:00-14:00 X2", "y 12:00-13:00 Y1", "y 13:00-14:00 Y2" }
            << qint64(0);
        // The programme brings its own channel into the guide. The declared channel "x" has no
        // programmes and so adds no line to the expected list.
        QTest::newRow("undeclared channel is kept")
            << tv("<channel id=\"x\"/>" + programme("20240101120000", "20240101130000", "U", "undeclared"))
            << QStringList { "undeclared 12:00-13:00 U" } << qint64(0);
        // Both programmes say 13:00, but the first is 12:00 UTC and the second 13:00 UTC. Order
        // and overlap must be judged after conversion; compared as written, they would look like
        // two programmes with the same start.
        QTest::newRow("offsets differ within a channel")
            << tv(programme("20240101130000 +0100", "20240101140000 +0100", "A")
                   + programme("20240101130000 +0000", "20240101140000 +0000", "B"))
            << QStringList { "c 12:00-13:00 A", "c 13:00-14:00 B" } << qint64(0);
        // A programme whose start cannot be read has no place in the schedule, so it is left out.
        // That is not counted as a repair, and the row expects 0.
        QTest::newRow("programme without a start is skipped")
            << tv(programme("soon", "20240101130000", "A") + programme("20240101130000", "20240101140000", "B"))
            << QStringList { "c 13:00-14:00 B" } << qint64(0);
        QTest::newRow("bad month is skipped") << tv(
            programme("20241301120000", "20241301130000", "A") + programme("20240101130000", "20240101140000", "B"))
                                              << QStringList { "c 13:00-14:00 B" } << qint64(0);
    }

    // Repairs and skipped programmes must not mark the guide as partial; that flag is for input
    // that was damaged or broke off.
    void schedule()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QStringList, expected);
        QFETCH(qint64, repaired);
        const BuiltGuide guide = buildGuide(m_dir.filePath("g"), xml);
        QCOMPARE(describe(*guide.store), expected);
        QCOMPARE(guide.built.repaired(), repaired);
        QVERIFY(!guide.read.partial);
    }

    void channels()
    {
        // Channel "a" is declared twice with one name in common and two different icons, and "b"
        // has no programmes, which covers merging and empty channels in one guide.
        const QByteArray xml = tv("<channel id=\"a\"><display-name>A One</display-name><icon src=\"http://a/1.png\"/>"
                                  "</channel>"
                                  "<channel id=\"b\"><display-name>Bee</display-name></channel>"
                                  "<channel id=\"a\"><display-name>A One</display-name><display-name>A 1</display-name>"
                                  "<icon src=\"http://a/2.png\"/></channel>"
            + programme("20240101120000", "20240101130000", "P", "a"));
        const BuiltGuide guide = buildGuide(m_dir.filePath("g"), xml);
        const GuideStore &store = *guide.store;
        QCOMPARE(store.channelCount(), 2); // a channel declared twice is one
        const GuideChannelInfo a = store.channel(0);
        QCOMPARE(a.id, "a");
        // The names of both declarations are joined in order without repeats: "A One" appears in
        // each but is listed once.
        QCOMPARE(a.names, QStringList({ "A One", "A 1" }));
        // The icon of the first declaration stays; the second one does not replace it.
        QCOMPARE(a.icon, "http://a/1.png");
        QCOMPARE(store.programmes(0).size(), size_t(1));
        QCOMPARE(store.channel(1).names, QStringList { "Bee" });
        QVERIFY(store.programmes(1).empty()); // a channel without programmes is still there
    }

    // Checks the choice of language and the longer form of describe, which adds episode,
    // description, categories and picture after the title, separated by bars. An absent field
    // leaves its place empty.
    void texts()
    {
        XmltvOptions options;
        // Listed in order of preference and applied to each text on its own: the first programme
        // gets a German title together with an English description.
        options.languages = { "de", "en" };
        const BuiltGuide guide = buildGuide(m_dir.filePath("g"), readFixture("basic.xml"), 0, options);
        QCOMPARE(describe(*guide.store, true),
            QStringList({
                "one.test 12:00-13:00 Mittagsnachrichten | S1 E12 | The news at noon. | News,Current affairs | "
                "http://pictures.test/news.jpg",
                "one.test 13:00-14:30 Afternoon Film | S02E05 |  |  | ",
                "two.test 12:00-14:00 Sport |  |  |  | ",
            }));
        options.languages = { "fr" }; // none matches: the first title
        // Written to a second file, because the first guide is still in use and is read again at
        // the end of the test.
        const BuiltGuide other = buildGuide(m_dir.filePath("h"), readFixture("basic.xml"), 0, options);
        QCOMPARE(describe(*other.store).first(), "one.test 12:00-13:00 Noon News");
        QCOMPARE(guide.store->channel(0).icon, "http://logos.test/one.png");
    }

    // Maps episode-num elements to the text stored for the programme. The xmltv_ns form has three
    // fields, season, episode and part, separated by dots, where a field may carry a total after a
    // slash.
    void episodes_data()
    {
        QTest::addColumn<QByteArray>("episodes");
        QTest::addColumn<QString>("expected");
        // Season 1 and episode 4 each gain one, giving S2 E5. The part field, 0/1, is not shown.
        QTest::newRow("xmltv_ns counts from zero")
            << QByteArray("<episode-num system=\"xmltv_ns\">1.4.0/1</episode-num>") << "S2 E5";
        // Blanks around the numbers and the totals after the slash are ignored: 0/3 becomes S1 and
        // 9/10 becomes E10.
        QTest::newRow("xmltv_ns with totals and blanks")
            << QByteArray("<episode-num system=\"xmltv_ns\"> 0/3 . 9/10 . </episode-num>") << "S1 E10";
        // An empty season field is left out of the text, and is not treated as season zero, which
        // would show as S1.
        QTest::newRow("xmltv_ns episode only")
            << QByteArray("<episode-num system=\"xmltv_ns\">.6.</episode-num>") << "E7";
        // The onscreen text wins although it comes second in the feed, and it is kept word for
        // word.
        QTest::newRow("onscreen first") << QByteArray("<episode-num system=\"xmltv_ns\">1.4.</episode-num>"
                                                      "<episode-num system=\"onscreen\">Ep. 5</episode-num>")
                                        << "Ep. 5";
        QTest::newRow("other systems ignored")
            << QByteArray("<episode-num system=\"dd_progid\">EP123</episode-num>") << "";
    }

    void episodes()
    {
        QFETCH(QByteArray, episodes);
        QFETCH(QString, expected);
        const QByteArray xml = tv("<programme start=\"20240101120000\" stop=\"20240101130000\" channel=\"c\">"
                                  "<title>T</title>"
            + episodes + "</programme>");
        const BuiltGuide guide = buildGuide(m_dir.filePath("g"), xml);
        // The XML holds a single programme, so the first record of the first channel is the one
        // under test.
        QCOMPARE(guide.store->programme(guide.store->programmes(0)[0]).episode, expected);
    }

    // Every row is read whole and again a byte at a time, so that each character and entity is also
    // met cut between two reads.
    void bytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("partial");

        // Programmes one hour apart, so that none replaces another.
        const auto start = [](int hour) {
            // The hour is not padded, so the rows must use two digits: start(10) runs from
            // 20240101100000 to 20240101103000.
            const QByteArray h = QByteArray::number(hour);
            return "<programme start=\"20240101" + h + "0000\" stop=\"20240101" + h + "3000\" channel=\"c\"><title>";
        };
        const QByteArray end = "</title></programme>";
        const auto one = [&](const QByteArray &title) { return tv(start(10) + title + end); };

        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + one("A") << QStringList { "A" } << false;
        // Text in front of the XML declaration is passed over, and the guide still counts as
        // complete.
        QTest::newRow("junk before the declaration")
            << "Content-Type: text/xml\r\n\r\n" + one("A") << QStringList { "A" } << false;
        QTest::newRow("no declaration") << QByteArray("<tv>" + start(10) + "A" + end + "</tv>") << QStringList { "A" }
                                        << false;
        // XML itself defines just five named entities, and eacute, nbsp and hellip are not among
        // them. The non-breaking space must come out as U+00A0 and not as an ordinary blank.
        QTest::newRow("HTML entity without a DOCTYPE")
            << one("Caf&eacute; &amp; &nbsp;Bar&hellip;") << QStringList { "Café & \u00a0Bar…" } << false;
        // Entities the document declares for itself are not expanded: x is declared as "y", yet
        // "&x;" stays in the title as written.
        QTest::newRow("HTML entity with a DOCTYPE")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\" [ <!ENTITY x \"y\"> ]>\n<tv>"
                   + start(10) + "Caf&eacute; &x;" + end + "</tv>")
            << QStringList { "Café &x;" } << false;
        // An ampersand that begins no valid reference is plain text: "&c" has no semicolon, "&#;"
        // has no digits, and ZZ is not a hexadecimal number.
        QTest::newRow("bare ampersand") << one("Tom & Jerry &c &#; &#xZZ;")
                                        << QStringList { "Tom & Jerry &c &#; &#xZZ;" } << false;
        // 233 is é, hexadecimal 20AC is € and 41 is A. The last reference uses a capital X, which
        // strict XML does not allow but the reader accepts.
        QTest::newRow("character references") << one("&#233;&#x20AC;&#X41;") << QStringList { "é€A" } << false;
        // The literal is split after \x01 because the B that follows is a hexadecimal digit and
        // would otherwise become part of the escape. Characters XML forbids vanish, whether sent
        // raw or as a reference.
        QTest::newRow("U+0001 and its reference") << one("A\x01"
                                                         "B&#1;C&#0;D")
                                                  << QStringList { "ABCD" } << false;
        // One U+FFFD stands for each byte that cannot be used. FF is never valid; C3 starts a pair
        // but "(" cannot finish it, so the bracket is kept; ED A0 80 encodes a surrogate, which
        // UTF-8 forbids, and yields three.
        QTest::newRow("malformed UTF-8") << one("A\xFF"
                                                "B\xC3(\xED\xA0\x80")
                                         << QStringList { "A\uFFFDB\uFFFD(\uFFFD\uFFFD\uFFFD" } << false;
        QTest::newRow("multi-byte characters") << one("Ü 日本 😀") << QStringList { "Ü 日本 😀" } << false;
        // A less-than sign opens a tag only when something that can begin one follows it; before a
        // blank or a digit it is text.
        QTest::newRow("less-than in text") << one("1 < 2 <3") << QStringList { "1 < 2 <3" } << false;
        // Inside CDATA the ampersand and less-than sign are literal, and the text after the
        // section is joined to the same title.
        QTest::newRow("CDATA") << one("<![CDATA[Tom & Jerry <3]]> ok") << QStringList { "Tom & Jerry <3 ok" } << false;
        // The euro sign tells this encoding from ISO-8859-1, which has no such character.
        QTest::newRow("windows-1252") << readFixture("windows-1252.xml") << QStringList { "Café € 5" } << false;
        // FC and DF are single-byte ü and ß here. Read as UTF-8 they would be malformed, so the
        // declared encoding has to take effect before the title.
        QTest::newRow("iso-8859-1") << QByteArray(
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><tv>" + start(10) + "Gr\xFC\xDF" + end + "</tv>")
                                    << QStringList { "Grüß" } << false;
        // The unclosed b element ruins B's programme. Reading resumes at the next programme tag,
        // so C is kept, and the guide is marked partial because something was lost.
        QTest::newRow("fatal error: the next programme on")
            << tv(start(10) + "A" + end + start(11) + "<b>B" + end + start(12) + "C" + end) << QStringList { "A", "C" }
            << true;
        // The attribute value is never closed, so a plain parser would run on into the tag of C.
        // The broken tag alone is given up.
        QTest::newRow("broken tag") << tv(start(10) + "A" + end + "<programme start=\"2024 <" + start(11) + "C" + end)
                                    << QStringList { "A", "C" } << true;
        const QByteArray whole = tv(start(10) + "A" + end + start(11) + "B" + end);
        // Cuts just before B's title text. A programme whose end tag never arrives is not stored,
        // so A is the only title left.
        QTest::newRow("cut file") << whole.first(whole.indexOf("B")) << QStringList { "A" } << true;
        QTest::newRow("junk after the document") << whole + "<html>oops</html>" << QStringList { "A", "B" } << false;
        // The second document brings its own declaration and root element in the middle of the
        // input; its programme joins those of the first, and nothing counts as lost.
        QTest::newRow("two documents in a row")
            << whole + tv(start(12) + "C" + end) << QStringList { "A", "B", "C" } << false;
        QTest::newRow("gzip") << readFixture("basic.xml.gz") << QStringList { "Noon News", "Afternoon Film", "Sport" }
                              << false;
        QTest::newRow("double gzip") << readFixture("double.xml.gz.gz")
                                     << QStringList { "Noon News", "Afternoon Film", "Sport" } << false;
        QTest::newRow("concatenated gzip")
            << readFixture("concatenated.xml.gz") << QStringList { "Noon News", "Afternoon Film", "Sport" } << false;
        QTest::newRow("xz") << readFixture("basic.xml.xz") << QStringList { "Noon News", "Afternoon Film", "Sport" }
                            << false;
        // Whatever was unpacked before the cut is still used: the first programme is complete, the
        // later ones are not.
        QTest::newRow("cut gzip") << readFixture("cut.xml.gz") << QStringList { "Noon News" } << true;
        QByteArray damaged = readFixture("basic.xml.gz");
        // XOR with a value other than zero always changes the byte, so the data in the middle of
        // the file is sure to differ from what was packed.
        damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
        QTest::newRow("damaged gzip") << damaged << QStringList {} << true;
    }

    void bytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, titles);
        QFETCH(bool, partial);
        // Zero hands over the input in one go. Seven lies between the extremes, with pieces that
        // hold several characters but still cut through tags and multi-byte characters.
        for (const qsizetype piece : { qsizetype(0), qsizetype(1), qsizetype(7) }) {
            // Each piece size writes its own file: g0, g1 and g7.
            const BuiltGuide guide = buildGuide(m_dir.filePath(QStringLiteral("g%1").arg(piece)), bytes, piece);
            QStringList read;
            for (int c = 0; c < guide.store->channelCount(); ++c) {
                for (const GuideRecord &record : guide.store->programmes(c))
                    read << guide.store->title(record);
            }
            if (QTest::currentDataTag() != QByteArray("damaged gzip")) // what survives depends on the damage
                QCOMPARE(read, titles);
            // Checked for the damaged row as well, so damage must be noticed whatever the size of
            // the reads.
            QCOMPARE(guide.read.partial, partial);
        }
    }

    // Each of the first three rows lowers one limit and leaves the others at 2 to the power of 40,
    // so the message proves which limit stopped the reading.
    void limits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<qint64>("maxUnpacked");
        QTest::addColumn<qint64>("maxProgrammes");
        QTest::addColumn<QString>("message");
        const qint64 big = qint64(1) << 40;
        const QByteArray three = tv(programme("20240101120000", "20240101130000", "A")
            + programme("20240101130000", "20240101140000", "B") + programme("20240101140000", "20240101150000", "C"));
        QTest::newRow("size") << three << qint64(100) << big << big << "The programme guide is larger than 100 bytes.";
        // 8 MB of blanks pack down to a few kilobytes, so the size of the download gives no
        // warning. The limit of 1 MB has to be applied to the unpacked bytes.
        QTest::newRow("decompression bomb") << gzip(QByteArray(8 << 20, ' ')) << big << qint64(1 << 20) << big
                                            << "The programme guide is larger than 1 MB once unpacked.";
        QTest::newRow("programmes") << three << big << big << qint64(2)
                                    << "The programme guide has more than 2 programmes.";
        // Markup that reads without trouble but holds no guide fails with the same message as
        // empty input, instead of giving an empty guide.
        QTest::newRow("no guide at all") << QByteArray("<html><body>Not found</body></html>") << big << big << big
                                         << "This is no XMLTV programme guide.";
        QTest::newRow("nothing") << QByteArray() << big << big << big << "This is no XMLTV programme guide.";
    }

    // Feeds the input in pieces of 4096 bytes and expects a GuideException with the exact message.
    void limits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, maxBytes);
        QFETCH(qint64, maxUnpacked);
        QFETCH(qint64, maxProgrammes);
        QFETCH(QString, message);
        XmltvOptions options;
        options.maxBytes = maxBytes;
        options.maxUnpackedBytes = maxUnpacked;
        options.maxProgrammes = maxProgrammes;
        // Each row has a file name of its own, so the checks at the end cannot be confused by what
        // another row wrote.
        const QString path = m_dir.filePath(QTest::currentDataTag());
        try {
            buildGuide(path, bytes, 4096, options);
            QFAIL("no failure");
        } catch (const GuideException &e) {
            QCOMPARE(e.message(), message);
        }
        QVERIFY(!QFile::exists(path)); // nothing half-written is left
        QVERIFY(!QFile::exists(path + ".tmp"));
    }

    // The cut is at 12:00. A programme that stops exactly then is dropped, while one that runs
    // across the cut is kept with its original start. The open programme from 11:30 takes its stop
    // from the next start, 12:30, so it must not be judged before that stop has been filled in.
    void tooOldIsCut()
    {
        const QByteArray xml = tv(programme("20240101100000", "20240101110000", "Old")
            + programme("20240101110000", "20240101120000", "Ends at the cut")
            + programme("20240101113000", QByteArray(), "Open, filled past the cut")
            + programme("20240101123000", "20240101130000", "New"));
        const BuiltGuide guide = buildGuide(m_dir.filePath("g"), xml, 0, XmltvOptions(), utc("2024-01-01T12:00:00Z"));
        QCOMPARE(
            describe(*guide.store), QStringList({ "c 11:30-12:30 Open, filled past the cut", "c 12:30-13:00 New" }));
        // Counts "Old" and "Ends at the cut".
        QCOMPARE(guide.read.skipped, qint64(2));
        QCOMPARE(guide.store->keptFrom(), utc("2024-01-01T12:00:00Z"));
    }

    void unpackerFormats()
    {
        // Declared before the unpacker, whose callback appends to it by reference.
        QByteArray out;
        GuideUnpacker unpacker([&](QByteArrayView bytes) { out.append(bytes); });
        // Packed twice, so the unpacker has to recognise gzip again in what the first layer gives
        // out. Feeding single bytes also splits the two-byte gzip signature of both layers.
        const QByteArray packed = gzip(gzip("hello"));
        for (const char c : packed)
            unpacker.feed(QByteArrayView(&c, 1));
        // Marks the end of the input; the output and the verdict on damage are read after this.
        unpacker.finish();
        QCOMPARE(out, "hello");
        QCOMPARE(unpacker.format(), "gzip");
        QVERIFY(!unpacker.damaged());
    }

private:
    // Shared by all tests and rows, which mostly write to the same name "g", so a build has to
    // cope with a file left by an earlier one. The folder is removed with the test object.
    QTemporaryDir m_dir;
};

// Starts a QCoreApplication without a GUI, so the tests run on machines that have no display.
QTEST_GUILESS_MAIN(TestGuideReader)
#include "tst_guidereader.moc"
