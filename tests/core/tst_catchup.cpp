// Catch-up: which channels keep an archive, the server's time zone, and the address of a past
// programme in every form services answer.

#include "catchup/Archive.h"
#include "catchup/CatchupAddress.h"
#include "catchup/PanelTimeZone.h"
#include "catchup/XtreamShape.h"

#include <QTest>

using namespace vesk;
using namespace vesk::catchup;

// Lets Mode be the type of a test column, which is stored in a QVariant. The macro has to stand
// outside any namespace and before the first use of the column.
Q_DECLARE_METATYPE(vesk::catchup::Mode)

namespace
{

// Reads text without an offset as a moment in UTC. fromString takes such text as local time, and
// setTimeZone then keeps the date and clock digits and changes only the zone, so 18:00 stays 18:00
// on a machine in any zone. A conversion with toUTC would shift it instead.
QDateTime utc(const char *text)
{
    QDateTime moment = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    moment.setTimeZone(QTimeZone::utc());
    return moment;
}

qint64 epoch(const char *text)
{
    return utc(text).toSecsSinceEpoch();
}

// The seconds as text, ready to be joined into an expected address.
QString epochText(const char *text)
{
    return QString::number(epoch(text));
}

// "key=value;key=value" as attributes.
QHash<QString, QString> attributes(const QString &text)
{
    QHash<QString, QString> result;
    // Skipping empty parts makes an empty text give no attributes, rather than one with an empty
    // key. A value can't hold a semicolon, since the text is split there first.
    for (const QString &pair : text.split(u';', Qt::SkipEmptyParts)) {
        // Only the first equals sign separates, so a value may hold more of them:
        // "catchup-source=?t={utc}" gives the key catchup-source and the value ?t={utc}.
        const qsizetype equals = pair.indexOf(u'=');
        result.insert(pair.left(equals), pair.mid(equals + 1));
    }
    return result;
}

// The stream that the rows of xtream_data expect in their addresses, in the order server, user,
// password, stream id, extension. It is const and shared, so a test that needs other values
// changes a copy.
const XtreamShape server { QStringLiteral("http://tv.example:8080"), QStringLiteral("user"), QStringLiteral("pass"), 42,
    QStringLiteral("ts") };

} // namespace

// Two halves: what makes a channel have an archive, read from JSON or from playlist attributes,
// and which address then plays a past programme. The current time is passed in wherever an address
// is built, so the expected texts don't depend on the clock of the machine.
class TestCatchup : public QObject
{
    Q_OBJECT

private slots:
    void xtreamAvailability_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("available");
        QTest::addColumn<int>("days");
        // Services send both fields as a number or as a string, in any mix, so each form is tried
        // on either side.
        QTest::newRow("1 and \"7\"") << QByteArray(R"({"tv_archive":1,"tv_archive_duration":"7"})") << true << 7;
        QTest::newRow("\"1\" and 3") << QByteArray(R"({"tv_archive":"1","tv_archive_duration":3})") << true << 3;
        QTest::newRow("true") << QByteArray(R"({"tv_archive":true,"tv_archive_duration":"5"})") << true << 5;
        QTest::newRow("\"True\"") << QByteArray(R"({"tv_archive":"True","tv_archive_duration":"2"})") << true << 2;
        QTest::newRow("empty duration") << QByteArray(R"({"tv_archive":1,"tv_archive_duration":""})") << true << 7;
        // A duration that is missing or isn't a number doesn't turn the archive off: it counts as
        // 7 days.
        QTest::newRow("duration abc") << QByteArray(R"({"tv_archive":1,"tv_archive_duration":"abc"})") << true << 7;
        QTest::newRow("no duration") << QByteArray(R"({"tv_archive":1})") << true << 7;
        // The flag decides alone. With the archive off the duration of 7 is ignored and the days
        // are 0.
        QTest::newRow("0") << QByteArray(R"({"tv_archive":0,"tv_archive_duration":"7"})") << false << 0;
        QTest::newRow("\"0\"") << QByteArray(R"({"tv_archive":"0","tv_archive_duration":"7"})") << false << 0;
        QTest::newRow("false") << QByteArray(R"({"tv_archive":false})") << false << 0;
        QTest::newRow("absent") << QByteArray(R"({"name":"x"})") << false << 0;
        // Only 1 and true, also as text, switch the archive on; another word does not.
        QTest::newRow("a text") << QByteArray(R"({"tv_archive":"yes"})") << false << 0;
    }
    void xtreamAvailability()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, available);
        QFETCH(int, days);
        const auto doc = parseJson(json);
        QVERIFY(doc);
        const JsonObject object = doc->root().get_object().value();
        // The lookups are handed over without a check for a missing key, so archiveFromXtream
        // itself has to cope with absence: no tv_archive means no archive, no duration means 7
        // days.
        const Archive archive = archiveFromXtream(object["tv_archive"], object["tv_archive_duration"]);
        QCOMPARE(archive.available(), available);
        QCOMPARE(archive.days, days);
        QCOMPARE(archive.mode, available ? Mode::Xtream : Mode::None);
    }

    void playlistAvailability_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("url");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("days");
        QTest::addColumn<double>("correction");
        // The two addresses differ in what can be read from them: the second has the
        // live/user/password/id form that the Xtream mode needs, the first has not.
        const QString plain = QStringLiteral("http://cdn.example/ch1/index.m3u8");
        const QString xtream = QStringLiteral("http://tv.example:8080/live/u/p/42.ts");
        QTest::newRow("default") << "catchup=default;catchup-days=3;catchup-source=http://a/{utc}"
                                 << "" << plain << Mode::Default << 3 << 0.0;
        // No catchup-days here, so the archive falls back to 7 days.
        QTest::newRow("append") << "catchup=append;catchup-source=?t={utc}"
                                << "" << plain << Mode::Append << 7 << 0.0;
        // Without a catchup-source there is no template to fill, so the mode becomes Shift, and
        // the 2 days given are kept.
        QTest::newRow("default without a source shifts") << "catchup=default;catchup-days=2"
                                                         << "" << plain << Mode::Shift << 2 << 0.0;
        QTest::newRow("shift") << "catchup=shift;catchup-days=1"
                               << "" << plain << Mode::Shift << 1 << 0.0;
        QTest::newRow("flussonic") << "catchup=flussonic;catchup-days=4"
                                   << "" << plain << Mode::Flussonic << 4 << 0.0;
        QTest::newRow("fs") << "catchup=fs"
                            << "" << plain << Mode::Flussonic << 7 << 0.0;
        QTest::newRow("xc") << "catchup=xc;catchup-days=5"
                            << "" << xtream << Mode::Xtream << 5 << 0.0;
        // The mode asks for an Xtream address and this one can't be read as such, so there is no
        // archive at all, and the days are 0 instead of the usual 7.
        QTest::newRow("xc on another address") << "catchup=xc"
                                               << "" << plain << Mode::None << 0 << 0.0;
        // A written 0 is not the same as a missing value: it turns the archive off, where no
        // catchup-days would mean 7.
        QTest::newRow("catchup-days=0") << "catchup=shift;catchup-days=0"
                                        << "" << plain << Mode::None << 0 << 0.0;
        QTest::newRow("unknown mode") << "catchup=vod"
                                      << "" << plain << Mode::None << 0 << 0.0;
        // Without a catchup attribute, timeshift alone announces an archive, and its number is the
        // days kept.
        QTest::newRow("timeshift") << "timeshift=3"
                                   << "" << plain << Mode::Shift << 3 << 0.0;
        // The address chooses the mode here: no catchup attribute names one, but the stream can be
        // read as Xtream.
        QTest::newRow("tvg-rec on an Xtream address") << "tvg-rec=2"
                                                      << "" << xtream << Mode::Xtream << 2 << 0.0;
        QTest::newRow("timeshift=0") << "timeshift=0"
                                     << "" << plain << Mode::None << 0 << 0.0;
        QTest::newRow("nothing") << "tvg-id=x"
                                 << "" << plain << Mode::None << 0 << 0.0;
        QTest::newRow("the header's defaults")
            << ""
            << "catchup=shift;catchup-days=6;catchup-correction=1" << plain << Mode::Shift << 6 << 1.0;
        // The header fills in attribute by attribute, not all or nothing: the mode still comes
        // from the header, the correction from the channel, and the days, given by neither, are 7.
        QTest::newRow("the channel's correction wins")
            << "catchup-correction=-2"
            << "catchup=shift;catchup-correction=1" << plain << Mode::Shift << 7 << -2.0;
    }
    void playlistAvailability()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, header);
        QFETCH(QString, url);
        QFETCH(Mode, mode);
        QFETCH(int, days);
        QFETCH(double, correction);
        // The leading colons are needed because the fetched column attributes hides the helper
        // function of the same name.
        const Archive archive = archiveFromAttributes(::attributes(attributes), ::attributes(header), url);
        QCOMPARE(archive.mode, mode);
        QCOMPARE(archive.days, days);
        QCOMPARE(archive.correctionHours, correction);
    }

    void zone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("timeNow");
        QTest::addColumn<qint64>("timestampNow");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<int>("offset");
        // Three hours and 7 seconds ahead of the timestamp below. The seconds must vanish in the
        // rounding: 10807 becomes 10800.
        const QString threeAhead = QStringLiteral("2027-01-02 21:00:07");
        const qint64 stamp = epoch("2027-01-02T18:00:00");
        // The same name gives 7200 in July and 3600 in January, so the offset has to be asked for
        // a moment and can't be stored as one number.
        QTest::newRow("Brussels in summer") << "Europe/Brussels"
                                            << "" << qint64(0) << utc("2026-07-01T18:00:00") << 7200;
        QTest::newRow("Brussels in winter") << "Europe/Brussels"
                                            << "" << qint64(0) << utc("2026-01-15T18:00:00") << 3600;
        QTest::newRow("UTC+3 read off the clocks")
            << "UTC+3" << threeAhead << stamp << utc("2026-07-01T18:00:00") << 10800;
        QTest::newRow("GMT+3 read off the clocks")
            << "GMT+3" << threeAhead << stamp << utc("2026-07-01T18:00:00") << 10800;
        // Names of the Etc/GMT family carry the sign the other way round: minus 3 lies east of
        // Greenwich, at +10800 seconds.
        QTest::newRow("Etc/GMT-3 is three hours ahead") << "Etc/GMT-3"
                                                        << "" << qint64(0) << utc("2026-07-01T18:00:00") << 10800;
        // The clocks are 5:45:40 apart, 20740 seconds. The nearest multiple of 900 is 23 * 900 =
        // 20700, an offset of 5:45; rounding to half or whole hours would lose it.
        QTest::newRow("clocks snapped to a quarter hour")
            << ""
            << "2027-01-02 23:45:40" << stamp << utc("2026-07-01T18:00:00") << 20700;
        QTest::newRow("behind") << ""
                                << "2027-01-02 13:00:00" << stamp << utc("2026-07-01T18:00:00") << -18000;
        // The clocks are 48 hours apart, more than any zone can be from UTC, so they are not
        // believed and the offset is 0.
        QTest::newRow("clocks a day apart") << ""
                                            << "2027-01-04 18:00:00" << stamp << utc("2026-07-01T18:00:00") << 0;
        QTest::newRow("nothing at all") << ""
                                        << "" << qint64(0) << utc("2026-07-01T18:00:00") << 0;
        QTest::newRow("an unknown name, no clocks") << "Mars/Olympus"
                                                    << "" << qint64(0) << utc("2026-07-01T18:00:00") << 0;
        // A name that is no real zone must not hide the clocks, which give three hours.
        QTest::newRow("a name read as a rule, then the clocks")
            << "Mars" << threeAhead << stamp << utc("2026-07-01T18:00:00") << 10800;
        QTest::newRow("UTC by name") << "UTC"
                                     << "" << qint64(0) << utc("2026-07-01T18:00:00") << 0;
    }
    void zone()
    {
        QFETCH(QString, name);
        QFETCH(QString, timeNow);
        QFETCH(qint64, timestampNow);
        QFETCH(QDateTime, at);
        QFETCH(int, offset);
        const QTimeZone zone = panelTimeZone(name, timeNow, timestampNow);
        // A valid zone is promised for every row, with UTC standing in when neither the name nor
        // the clocks can be used. The offset below would mean nothing for an invalid zone.
        QVERIFY(zone.isValid());
        QCOMPARE(zone.offsetFromUtc(at), offset);
        // Kept with the session and read back after a restart, it is the same zone.
        QCOMPARE(zoneFromKey(zoneKey(zone)).offsetFromUtc(at), offset);
    }

    void xtream_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("address");
        QTest::addColumn<qint64>("skip");
        const QString base = QStringLiteral("http://tv.example:8080/timeshift/user/pass/");
        // The address holds the length in minutes, then the start. The length is the programme's
        // plus a margin of 5 minutes: 60 + 5 = 65. A null from means playing from the start.
        QTest::newRow("UTC") << "UTC" << utc("2026-07-01T18:00:00") << utc("2026-07-01T19:00:00") << QDateTime()
                             << utc("2026-07-02T10:00:00") << base + "65/2026-07-01:18-00/42.ts" << qint64(0);
        // The start is written in the server's own zone: 18:00 UTC is 20:00 in Brussels in July,
        // at two hours ahead.
        QTest::newRow("Brussels in summer")
            << "Europe/Brussels" << utc("2026-07-01T18:00:00") << utc("2026-07-01T19:00:00") << QDateTime()
            << utc("2026-07-02T10:00:00") << base + "65/2026-07-01:20-00/42.ts" << qint64(0);
        QTest::newRow("Brussels in winter")
            << "Europe/Brussels" << utc("2026-01-15T18:00:00") << utc("2026-01-15T18:30:00") << QDateTime()
            << utc("2026-01-16T10:00:00") << base + "35/2026-01-15:19-00/42.ts" << qint64(0);
        // The offset is the one in force when the programme began, not when it is asked for. On 24
        // October Brussels is still two hours ahead, giving 20-00; the offset of the 26th would
        // give 19-00, an hour too early in the recording.
        QTest::newRow("before the change to winter time, asked after it")
            << "Europe/Brussels" << utc("2026-10-24T18:00:00") << utc("2026-10-24T19:00:00") << QDateTime()
            << utc("2026-10-26T12:00:00") << base + "65/2026-10-24:20-00/42.ts" << qint64(0);
        // The address can't express seconds, so 18:10:30 is cut to 18:10 and the other 30 are left
        // for the player to skip. From 18:10 to 19:00 is 50 minutes, and 50 + 5 = 55.
        QTest::newRow("seeking: whole minutes, the rest skipped")
            << "UTC" << utc("2026-07-01T18:00:00") << utc("2026-07-01T19:00:00") << utc("2026-07-01T18:10:30")
            << utc("2026-07-02T10:00:00") << base + "55/2026-07-01:18-10/42.ts" << qint64(30);
        // The same cut applies without seeking: the request begins at 18:00, 20 seconds early, and
        // 30 + 5 = 35 minutes are asked for.
        QTest::newRow("a programme starting between minutes")
            << "UTC" << utc("2026-07-01T18:00:20") << utc("2026-07-01T18:30:00") << QDateTime()
            << utc("2026-07-02T10:00:00") << base + "35/2026-07-01:18-00/42.ts" << qint64(20);
        // Twelve hours would be 720 + 5 = 725 minutes, so the length is cut to 480 while the start
        // stays as it is.
        QTest::newRow("at most 480 minutes")
            << "UTC" << utc("2026-07-01T08:00:00") << utc("2026-07-01T20:00:00") << QDateTime()
            << utc("2026-07-02T10:00:00") << base + "480/2026-07-01:08-00/42.ts" << qint64(0);
        // The programme on now, from its start: the whole programme is asked for, not up to the moment
        // it was asked.
        QTest::newRow("from start at the live edge")
            << "UTC" << utc("2026-07-01T18:00:00") << utc("2026-07-01T19:00:00") << QDateTime()
            << utc("2026-07-01T18:20:00") << base + "65/2026-07-01:18-00/42.ts" << qint64(0);
        // 18:50 has not been broadcast yet, so the start is pulled back to 18:20. The length runs
        // from there to the end of the programme: 40 + 5 = 45.
        QTest::newRow("seeking past now stops at now")
            << "UTC" << utc("2026-07-01T18:00:00") << utc("2026-07-01T19:00:00") << utc("2026-07-01T18:50:00")
            << utc("2026-07-01T18:20:00") << base + "45/2026-07-01:18-20/42.ts" << qint64(0);
    }
    void xtream()
    {
        QFETCH(QString, zone);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, now);
        QFETCH(QString, address);
        QFETCH(qint64, skip);
        const Target target = xtreamTarget(server, Programme { start, end, from }, QTimeZone(zone.toUtf8()), now);
        // Checked before first(), which must not be called on an empty list. Only the preferred
        // address is compared here; the others and their order are the matter of
        // xtreamFormsInOrder.
        QVERIFY(!target.addresses.isEmpty());
        QCOMPARE(target.addresses.first(), address);
        QCOMPARE(target.skipSeconds, skip);
    }

    void xtreamFormsInOrder()
    {
        XtreamShape shape = server;
        // The space, and the @, / and # below, have to be percent-encoded: a bare slash would add
        // a path segment and a bare # would cut off the rest of the address.
        shape.user = QStringLiteral("a b");
        shape.password = QStringLiteral("p@s/s#1");
        shape.extension = QStringLiteral("m3u8");
        const Target target
            = xtreamTarget(shape, Programme { utc("2026-07-01T18:00:00"), utc("2026-07-01T18:45:00"), QDateTime() },
                QTimeZone::utc(), utc("2026-07-02T10:00:00"));
        // The order counts, as first() is the preferred form. The path form comes first and is the
        // only one to carry the extension; three query forms follow, and the last differs from the
        // second only in the colon between hour and minute. The length is 45 + 5 = 50.
        QCOMPARE(target.addresses,
            QStringList({
                "http://tv.example:8080/timeshift/a%20b/p%40s%2Fs%231/50/2026-07-01:18-00/42.m3u8",
                "http://tv.example:8080/timeshift.php?username=a%20b&password=p%40s%2Fs%231&stream=42"
                "&start=2026-07-01:18-00&duration=50",
                "http://tv.example:8080/streaming/timeshift.php?username=a%20b&password=p%40s%2Fs%231&stream=42"
                "&start=2026-07-01:18-00&duration=50",
                "http://tv.example:8080/timeshift.php?username=a%20b&password=p%40s%2Fs%231&stream=42"
                "&start=2026-07-01:18:00&duration=50",
            }));
    }

    void xtreamShapeOfAnAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("serverPart");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("extension");
        QTest::newRow("live path") << "http://h:8080/live/u/p/42.ts" << true << "http://h:8080"
                                   << "p"
                                   << "ts";
        // Both the live segment and the extension may be missing, and the extension is then ts.
        // The password comes back decoded, p%40x as p@x, because xtreamTarget encodes it again
        // when it builds an address.
        QTest::newRow("short path") << "https://h/u/p%40x/42" << true << "https://h"
                                    << "p@x"
                                    << "ts";
        QTest::newRow("m3u8") << "http://h/live/u/p/42.m3u8" << true << "http://h"
                              << "p"
                              << "m3u8";
        // Four segments are accepted only when the first is live, so a movie address is not taken
        // for a channel.
        QTest::newRow("movie") << "http://h/movie/u/p/42.mp4" << false << ""
                               << ""
                               << "";
        QTest::newRow("not a number") << "http://h/live/u/p/abc.ts" << false << ""
                                      << ""
                                      << "";
        QTest::newRow("another scheme") << "rtmp://h/u/p/42" << false << ""
                                        << ""
                                        << "";
        // The path has to match from its beginning: a live part further down doesn't count.
        QTest::newRow("too deep") << "http://h/a/live/u/p/42.ts" << false << ""
                                  << ""
                                  << "";
    }
    void xtreamShapeOfAnAddress()
    {
        QFETCH(QString, url);
        QFETCH(bool, read);
        QFETCH(QString, serverPart);
        QFETCH(QString, password);
        QFETCH(QString, extension);
        const auto shape = XtreamShape::fromLiveAddress(url);
        QCOMPARE(shape.has_value(), read);
        // The rejected rows end here, since there is no shape to look into.
        if (!shape)
            return;
        QCOMPARE(shape->server, serverPart);
        QCOMPARE(shape->password, password);
        QCOMPARE(shape->streamId, 42);
        QCOMPARE(shape->extension, extension);
    }

    void playlist_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("address");
        // A programme of an hour, asked for the next day.
        const QString start = epochText("2026-07-01T18:00:00");
        // Start, end and now are 3600 seconds and 15 hours apart, the distances that the duration
        // and offset rows below are worked out from.
        const QString end = epochText("2026-07-01T19:00:00");
        const QString now = epochText("2026-07-02T10:00:00");
        const QString plain = QStringLiteral("http://cdn.example/ch1/index.m3u8");
        // The start goes into utc and the moment of asking into lutc; the end of the programme is
        // not sent.
        QTest::newRow("shift") << plain << "catchup=shift"
                               << "" << plain + "?utc=" + start + "&lutc=" + now;
        // An address that already has a query is continued with & instead of a second question
        // mark.
        QTest::newRow("shift on an address with a query") << plain + "?token=1"
                                                          << "catchup=shift"
                                                          << "" << plain + "?token=1&utc=" + start + "&lutc=" + now;
        // The file name gets the start and the length in seconds, 3600 for the hour, put in before
        // its extension.
        QTest::newRow("flussonic m3u8") << plain << "catchup=flussonic"
                                        << ""
                                        << "http://cdn.example/ch1/index-" + start + "-3600.m3u8";
        // The last path segment is replaced while the query stays behind it, so a token in the
        // address is not lost.
        QTest::newRow("flussonic ts") << "http://cdn.example/ch1/mpegts?token=1"
                                      << "catchup=fs"
                                      << ""
                                      << "http://cdn.example/ch1/timeshift_abs-" + start + ".ts?token=1";
        QTest::newRow("flussonic on another address") << "http://cdn.example/ch1.ts"
                                                      << "catchup=fs"
                                                      << ""
                                                      << "";
        QTest::newRow("{utc} {utcend} {lutc}")
            << plain << "catchup=default;catchup-source=http://a/p?s={utc}&e={utcend}&n={lutc}"
            << ""
            << "http://a/p?s=" + start + "&e=" + end + "&n=" + now;
        QTest::newRow("${start} ${end} ${now}")
            << plain << "catchup=default;catchup-source=http://a/${start}/${end}/${now}"
            << ""
            << "http://a/" + start + "/" + end + "/" + now;
        // The case matters: {m} is the month, 07, and {M} the minute, 00. The parts are those of
        // the start in UTC.
        QTest::newRow("{Y}{m}{d}{H}{M}{S}") << plain << "catchup=default;catchup-source=http://a/{Y}{m}{d}-{H}{M}{S}.ts"
                                            << ""
                                            << "http://a/20260701-180000.ts";
        // The number after the colon is a divisor: 3600 / 60 = 60, while the plain form stays in
        // seconds.
        QTest::newRow("{duration:60}") << plain
                                       << "catchup=default;catchup-source=http://a/?d={duration:60}&s={duration}"
                                       << ""
                                       << "http://a/?d=60&s=3600";
        // The offset is the time from the start to now: 18:00 to 10:00 the next day is 16 hours,
        // 57600 seconds, and 57600 / 3600 = 16.
        QTest::newRow("{offset:1}") << plain << "catchup=default;catchup-source=http://a/?o={offset:1}&h={offset:3600}"
                                    << ""
                                    << "http://a/?o=57600&h=16";
        // Inside the format only the known letters are replaced; the dashes, the colon and even
        // the space are copied as they are, without encoding.
        QTest::newRow("{utc:YmdHM}") << plain
                                     << "catchup=default;catchup-source=http://a/{utc:Y-m-d H:M}/{utcend:YmdHMS}"
                                     << ""
                                     << "http://a/2026-07-01 18:00/20260701190000";
        // Here (b) is the start and (e) the end, and the letters follow another convention than
        // above: MM is the month and mm the minute.
        QTest::newRow("${(b)…:UTC}")
            << plain << "catchup=default;catchup-source=http://a/${(b)yyyyMMddHHmmss:UTC}-${(e)yyyyMMddHHmmss:UTC}"
            << ""
            << "http://a/20260701180000-20260701190000";
        // What can't be understood is left in place, be it an unknown name or a brace that is
        // never closed, so the rest of the address survives.
        QTest::newRow("unknown placeholders stay") << plain << "catchup=default;catchup-source=http://a/{foo}/{utc"
                                                   << ""
                                                   << "http://a/{foo}/{utc";
        QTest::newRow("append") << plain << "catchup=append;catchup-source=?from={utc}"
                                << "" << plain + "?from=" + start;
        // The correction is added to the programme's time before the template is filled: 18:00
        // plus one hour is 19:00.
        QTest::newRow("the header's correction") << plain << "catchup=default;catchup-source=http://a/{utc}"
                                                 << "catchup-correction=1"
                                                 << "http://a/" + epochText("2026-07-01T19:00:00");
        // The corrections are not summed, and fractions of an hour count: 18:00 less an hour and a
        // half is 16:30.
        QTest::newRow("the channel's correction over the header's")
            << plain << "catchup=default;catchup-source=http://a/{utc};catchup-correction=-1.5"
            << "catchup-correction=1"
            << "http://a/" + epochText("2026-07-01T16:30:00");
        // Server, user, password and id are taken from the channel's own address, and the same 60
        // + 5 minutes apply. playlistTarget is given no zone, and the start is written in UTC.
        QTest::newRow("xc") << "http://tv.example:8080/live/user/pass/42.ts"
                            << "catchup=xc"
                            << ""
                            << "http://tv.example:8080/timeshift/user/pass/65/2026-07-01:18-00/42.ts";
        QTest::newRow("no archive") << plain << ""
                                    << ""
                                    << "";
    }
    void playlist()
    {
        QFETCH(QString, url);
        QFETCH(QString, attributes);
        QFETCH(QString, header);
        QFETCH(QString, address);
        const Archive archive = archiveFromAttributes(::attributes(attributes), ::attributes(header), url);
        const Target target = playlistTarget(url, archive,
            Programme { utc("2026-07-01T18:00:00"), utc("2026-07-01T19:00:00"), QDateTime() },
            utc("2026-07-02T10:00:00"));
        // value(0) gives a default string for an empty list instead of failing, so rows that
        // expect no address can share this comparison.
        QCOMPARE(target.addresses.value(0), address);
    }
};

QTEST_GUILESS_MAIN(TestCatchup)
#include "tst_catchup.moc"
