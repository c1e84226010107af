// Catalogue records built from server JSON: every field tolerates any value.

#include "CorpusFile.h"
#include "models/AccountInfo.h"
#include "models/Category.h"
#include "models/Episode.h"
#include "models/Limits.h"
#include "models/LiveChannel.h"
#include "models/LoadTexts.h"
#include "models/Movie.h"
#include "models/MovieInfo.h"
#include "models/Series.h"
#include "models/Session.h"
#include "models/SharedText.h"

#include <QTest>

using namespace vesk;

namespace
{

// Turns a fixture into a document and stops the whole program if it does not parse, since a broken
// fixture would say nothing about the records. simdjson's objects are views into their document,
// so callers keep the result in a named variable for as long as they read from it.
JsonDocument parsed(const QByteArray &json)
{
    auto doc = parseJson(json);
    if (!doc)
        qFatal("fixture is no JSON: %s", json.constData());
    // The document is moved out, not copied, as it owns the parsed data.
    return std::move(*doc);
}

} // namespace

// Feeds small JSON objects to each record's fromJson and compares the fields with the row's
// columns, which QTEST finds by name. Records that can take a TextPool are read with one and
// without: the pool changes where the texts are stored and must not change what they say. Later
// tests check the text classes behind this by letting a copy outlive its arena, and the session is
// also written back to JSON.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void liveChannel_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("categoryId");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("guideId");

        // The category id is a number in the JSON but a text in the record, so 5 becomes "5".
        QTest::newRow("numbers") << QByteArray("{\"stream_id\":12,\"name\":\"News\",\"category_id\":5,\"num\":3,"
                                               "\"epg_channel_id\":\"news.uk\"}")
                                 << 12LL << "News"
                                 << "5" << 3LL << "news.uk";
        // The backslash is doubled so that JSON sees the escape. It stands for a no-break space,
        // which is trimmed from the name's end along with ordinary spaces.
        QTest::newRow("texts") << QByteArray(
            "{\"stream_id\":\"12\",\"name\":\" News \\u00a0\",\"category_id\":\"5\",\"num\":\"3\"}")
                               << 12LL << "News"
                               << "5" << 3LL << "";
        // 12.0 is a real number to the JSON parser, and the id takes no reals: it becomes 0, not
        // 12. Null texts read as empty.
        QTest::newRow("real id") << QByteArray("{\"stream_id\":12.0,\"name\":null,\"category_id\":null}") << 0LL << ""
                                 << "" << 0LL << "";
        QTest::newRow("missing everything") << QByteArray("{}") << 0LL << ""
                                            << "" << 0LL << "";
        // Numbers fall back to 0 for an array or a boolean, so true does not count as 1. A name
        // that is an object is kept as its JSON text.
        QTest::newRow("wrong types") << QByteArray("{\"stream_id\":[1],\"name\":{\"a\":1},\"num\":true}") << 0LL
                                     << "{\"a\":1}"
                                     << "" << 0LL << "";
        // 3000000000 does not fit a signed 32-bit integer, so ids have to stay 64 bits wide on the
        // whole way from the text.
        QTest::newRow("id above 2^31") << QByteArray("{\"stream_id\":\"3000000000\"}") << 3000000000LL << ""
                                       << "" << 0LL << "";
        QTest::newRow("null guide id") << QByteArray("{\"stream_id\":1,\"epg_channel_id\":null}") << 1LL << ""
                                       << "" << 0LL << "";
    }

    void liveChannel()
    {
        QFETCH(QByteArray, json);
        const JsonDocument doc = parsed(json);
        // get_object() throws if the root is anything else, so each row has to hold a JSON object.
        const LiveChannel channel = LiveChannel::fromJson(doc.root().get_object());
        QTEST(channel.id, "id");
        QTEST(channel.name.toString(), "name");
        TextPool pool; // as a load reads them: the texts in the load's arena
        // The temporary record may borrow its text from the pool, which is still alive when
        // toString() makes the text compared here.
        QTEST(LiveChannel::fromJson(doc.root().get_object(), &pool).name.toString(), "name");
        QTEST(channel.categoryId.toString(), "categoryId");
        QTEST(LiveChannel::fromJson(doc.root().get_object(), &pool).categoryId.toString(), "categoryId");
        QTEST(channel.number, "number");
        QTEST(channel.guideId.toString(), "guideId");
    }

    // The listing's archive fields as the record keeps them; the readings themselves are
    // catchup::archiveFromXtream's (tst_catchup).
    void liveChannelArchive_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("available");
        QTest::addColumn<int>("days");
        QTest::newRow("kept 3 days") << QByteArray("{\"tv_archive\":1,\"tv_archive_duration\":\"3\"}") << true << 3;
        // "True" as a text counts as yes. The days cannot be read, and since an archive exists
        // they fall back to 7, not to 0.
        QTest::newRow("kept, days unreadable")
            << QByteArray("{\"tv_archive\":\"True\",\"tv_archive_duration\":\"abc\"}") << true << 7;
        // The flag decides: without an archive the five days listed are dropped and the record
        // holds 0.
        QTest::newRow("not kept") << QByteArray("{\"tv_archive\":0,\"tv_archive_duration\":5}") << false << 0;
        QTest::newRow("no fields") << QByteArray("{\"stream_id\":1}") << false << 0;
    }

    void liveChannelArchive()
    {
        QFETCH(QByteArray, json);
        const JsonDocument doc = parsed(json);
        // Declared before the channel so that it is destroyed after it; the channel may hold texts
        // from the pool's arena.
        TextPool pool;
        const LiveChannel channel = LiveChannel::fromJson(doc.root().get_object(), &pool);
        QTEST(channel.archive.available(), "available");
        // QTEST wants the same type as the column, which is int.
        QTEST(int(channel.archive.days), "days");
        // Mode and availability have to agree in both directions: a record with an archive names
        // the way to ask for it, one without names none.
        QCOMPARE(channel.archive.mode, channel.archive.available() ? catchup::Mode::Xtream : catchup::Mode::None);
    }

    void movie_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<double>("rating");
        QTest::addColumn<qint64>("added");

        // 8.25 has an exact binary form, so the comparison of doubles does not hang on rounding.
        QTest::newRow("server texts") << QByteArray(
            "{\"container_extension\":\"mkv\",\"rating\":\"8.25\",\"added\":\"1700000000\"}")
                                      << "mkv" << 8.25 << 1700000000LL;
        // An empty extension is treated like a missing one and becomes mp4, so a film has an
        // extension to build its address with. An empty rating reads as 0.
        QTest::newRow("empty extension and rating")
            << QByteArray("{\"container_extension\":\"\",\"rating\":\"\"}") << "mp4" << 0.0 << 0LL;
        QTest::newRow("missing extension, number rating") << QByteArray("{\"rating\":7}") << "mp4" << 7.0 << 0LL;
        QTest::newRow("null rating") << QByteArray("{\"rating\":null,\"container_extension\":null}") << "mp4" << 0.0
                                     << 0LL;
    }

    void movie()
    {
        QFETCH(QByteArray, json);
        const JsonDocument doc = parsed(json);
        const Movie movie = Movie::fromJson(doc.root().get_object());
        QTEST(movie.extension.toString(), "extension");
        TextPool pool;
        // The default extension has to appear with a pool as well, not just the texts read from
        // the JSON.
        QTEST(Movie::fromJson(doc.root().get_object(), &pool).extension.toString(), "extension");
        QTEST(movie.rating, "rating");
        QTEST(movie.added, "added");
    }

    void realVodStreamsItem()
    {
        const JsonDocument doc
            = parsed(readCorpusBytes(QStringLiteral("xtream/vod-streams-item__m3u-editor-issue386.json")));
        QVERIFY(!QTest::currentTestFailed());
        simdjson::dom::object object;
        // The recorded answer may be a single object or a list of them. get() reports a wrong type
        // as an error code and does not throw, so the test can turn to the first item of the
        // array.
        if (doc.root().get(object) != simdjson::SUCCESS)
            object = doc.root().get_array().at(0).get_object();
        const Movie movie = Movie::fromJson(object);
        // An id that is missing or unreadable reads as 0, so a positive one shows that the real
        // field was understood.
        QVERIFY(movie.id > 0);
        QVERIFY(!movie.name.isEmpty());
        QVERIFY(!movie.extension.isEmpty());
    }

    // Two spellings of the key are known, releaseDate first. The second is consulted when the
    // first is null or missing, but an empty text in the first counts as an answer and ends the
    // search.
    void seriesReleaseDate_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("releaseDate");
        QTest::newRow("first key") << QByteArray("{\"releaseDate\":\"2020-01-02\",\"release_date\":\"1999\"}")
                                   << "2020-01-02";
        QTest::newRow("first null") << QByteArray("{\"releaseDate\":null,\"release_date\":\"1999-05-06\"}")
                                    << "1999-05-06";
        QTest::newRow("first empty wins") << QByteArray("{\"releaseDate\":\"\",\"release_date\":\"1999\"}") << "";
        QTest::newRow("only second") << QByteArray("{\"release_date\":\"1999\"}") << "1999";
    }

    void seriesReleaseDate()
    {
        QFETCH(QByteArray, json);
        const JsonDocument doc = parsed(json);
        QTEST(Series::fromJson(doc.root().get_object()).releaseDate.toString(), "releaseDate");
        // The choice between the two keys is checked again with a pool, since the text is then
        // kept in another place.
        TextPool pool;
        QTEST(Series::fromJson(doc.root().get_object(), &pool).releaseDate.toString(), "releaseDate");
    }

    void episode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("listedSeason");
        QTest::addColumn<qint64>("season");
        QTest::addColumn<QString>("plot");
        QTest::addColumn<QString>("extension");

        // Season 0 given as text counts as not given, so the episode takes season 3, under which
        // the server listed it. The plot lies one level down, in info.
        QTest::newRow("season text 0") << QByteArray("{\"season\":\"0\",\"info\":{\"plot\":\"P\"}}") << 3LL << 3LL
                                       << "P"
                                       << "mp4";
        QTest::newRow("no season") << QByteArray("{\"container_extension\":\"mkv\"}") << 3LL << 3LL << ""
                                   << "mkv";
        // A usable season of the episode's own wins over the listed one: 2 is kept, not 3.
        QTest::newRow("own season") << QByteArray("{\"season\":2}") << 3LL << 2LL << ""
                                    << "mp4";
        // info should be an object. As an array or a plain text it gives no details, and the rest
        // of the episode is still read.
        QTest::newRow("info array") << QByteArray("{\"info\":[\"plot\"]}") << 1LL << 1LL << ""
                                    << "mp4";
        QTest::newRow("info text") << QByteArray("{\"info\":\"plot\"}") << 1LL << 1LL << ""
                                   << "mp4";
    }

    void episode()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, listedSeason);
        const JsonDocument doc = parsed(json);
        // The listed season is passed in because the JSON of an episode does not always carry one.
        const Episode episode = Episode::fromJson(doc.root().get_object(), listedSeason);
        QTEST(episode.season, "season");
        QTEST(episode.plot, "plot");
        QTEST(episode.extension, "extension");
    }

    void categoryKeepsSpaces()
    {
        // The outer spaces of a category's name stay, unlike those of a channel's name, which are
        // trimmed. The number 5 becomes a text here too.
        const JsonDocument doc = parsed("{\"category_id\":5,\"category_name\":\" Sports \"}");
        const Category category = Category::fromJson(doc.root().get_object());
        QCOMPARE(category.id, QStringLiteral("5"));
        QCOMPARE(category.name, QStringLiteral(" Sports "));
    }

    void movieInfo_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("plot");
        QTest::addColumn<QString>("cast");
        QTest::addColumn<QString>("backdrop");

        // description stands in for a missing plot and actors for a missing cast. Of several
        // backdrops the first is taken.
        QTest::newRow("fallbacks") << QByteArray(
            "{\"description\":\"D\",\"actors\":\"A\",\"backdrop_path\":[\"b1\",\"b2\"]}")
                                   << "D"
                                   << "A"
                                   << "b1";
        // Empty and null differ: the empty plot is kept and description ignored, while the null
        // cast lets actors through. A backdrop given as a plain text is taken as it is.
        QTest::newRow("empty plot beats description") << QByteArray(
            "{\"plot\":\"\",\"description\":\"D\",\"cast\":null,\"actors\":\"A\",\"backdrop_path\":\"b\"}")
                                                      << ""
                                                      << "A"
                                                      << "b";
        // An empty list has no first item, and the backdrop must come out empty without reading
        // past the end.
        QTest::newRow("empty backdrop array") << QByteArray("{\"backdrop_path\":[]}") << ""
                                              << ""
                                              << "";
    }

    void movieInfo()
    {
        QFETCH(QByteArray, json);
        const JsonDocument doc = parsed(json);
        const MovieInfo info = MovieInfo::fromJson(doc.root().get_object());
        QTEST(info.plot, "plot");
        QTEST(info.cast, "cast");
        QTEST(info.backdrop, "backdrop");
    }

    void accountInfo_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<qint64>("maxConnections");
        // A number within the list is turned into text, so 1 becomes "1" and is not skipped; the
        // connections come as text and are read as a number.
        QTest::newRow("array") << QByteArray(
            "{\"allowed_output_formats\":[\"m3u8\",\"ts\",1],\"max_connections\":\"2\"}")
                               << QStringList { "m3u8", "ts", "1" } << 2LL;
        // A text in place of the list gives no formats at all. It is not taken for a list with one
        // item.
        QTest::newRow("text instead of array")
            << QByteArray("{\"allowed_output_formats\":\"ts\"}") << QStringList() << 0LL;
    }

    void accountInfo()
    {
        QFETCH(QByteArray, json);
        const JsonDocument doc = parsed(json);
        const AccountInfo info = AccountInfo::fromJson(doc.root().get_object());
        QTEST(info.allowedOutputFormats, "formats");
        QTEST(info.maxConnections, "maxConnections");
    }

    void realLoginAnswers_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xui") << "xtream/login-xui__jellyfin-xtream-issue139.json";
        QTest::newRow("proxy") << "xtream/login__iptv-proxy-issue160.json";
        QTest::newRow("docs") << "xtream/docs-worldofiptvcom/user-info.json";
    }

    void realLoginAnswers()
    {
        QFETCH(QString, file);
        const JsonDocument doc = parsed(readCorpusBytes(file));
        QVERIFY(!QTest::currentTestFailed());
        simdjson::dom::object userInfo;
        // get() returns an error code here, so an answer without user_info fails as a comparison
        // and not with an exception.
        QCOMPARE(doc.root()["user_info"].get(userInfo), simdjson::SUCCESS);
        const AccountInfo info = AccountInfo::fromJson(userInfo);
        // The case of the status is levelled before comparing, so the check does not depend on how
        // a server spells it.
        QCOMPARE(info.status.toLower(), QStringLiteral("active"));
        QVERIFY(!info.allowedOutputFormats.isEmpty());
    }

    // A record's text reads back what was kept, whether it owns its bytes or borrows them from a load's
    // arena; a copy owns its own and outlives the arena, assignment to itself keeps the text.
    void utf8Texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("one letter") << QStringLiteral("a");
        // In UTF-8 the accented and the Cyrillic letters take two bytes each and the last
        // character four, so a mix-up of characters and bytes would show.
        QTest::newRow("accented") << QStringLiteral("Caf\u00e9 \u0420\u043e\u0441\u0441\u0438\u044f \U0001F3AC");
        // A text of the full maxTextCharacters, to test the upper end of the lengths.
        QTest::newRow("long") << QString(maxTextCharacters, u'x');
    }

    void utf8Texts()
    {
        QFETCH(QString, text);
        Utf8Text own(text);
        QCOMPARE(own.toString(), text);
        QCOMPARE(own.isEmpty(), text.isEmpty());
        // Inside, the text is UTF-8: the bytes have to match Qt's own encoding of it, not merely
        // read back the same.
        QCOMPARE(own.bytes(), QByteArrayView(text.toUtf8()));
        // Declared outside the block on purpose: it has to live on when the arena within is
        // destroyed.
        Utf8Text copy;
        {
            LoadTexts texts;
            const Utf8Text kept = texts.keep(text);
            // Sharing the same text twice exercises both the first storing and the finding of a
            // text already there.
            const Utf8Text shared = texts.share(text);
            const Utf8Text again = texts.share(text);
            QCOMPARE(kept.toString(), text);
            QCOMPARE(shared.toString(), text);
            QCOMPARE(again.toString(), text);
            QCOMPARE(LoadTexts::again(kept).toString(), text);
            // Texts compare by content: one owns its bytes, the other comes from the load, and
            // they are still equal.
            QVERIFY(kept == own);
            // The assignment has to copy the bytes. If it took over the borrowed pointer, the
            // check after the block would read freed memory.
            copy = kept;
        } // the arena is gone
        QCOMPARE(copy.toString(), text);
        // Through this reference the next line assigns the text to itself. An assignment that
        // released its old bytes before copying would lose them here.
        Utf8Text &same = copy;
        copy = same;
        QCOMPARE(copy.toString(), text);
        Utf8Text moved = std::move(copy);
        QCOMPARE(moved.toString(), text);
        // The moved-from text must be empty, which is more than C++ promises for moved objects in
        // general, so the class has to see to it itself.
        QVERIFY(copy.isEmpty());
    }

    // The texts records of a load hold alike: equal ones are one QString of the load's arena; a copy owns
    // its own and outlives the arena; assignment to itself keeps the text.
    void sharedTexts_data() { utf8Texts_data(); }

    void sharedTexts()
    {
        QFETCH(QString, text);
        const SharedText own(text);
        QCOMPARE(own.toString(), text);
        QCOMPARE(own.isEmpty(), text.isEmpty());
        // The size counts QString's UTF-16 units, not bytes: the last character of the accented
        // row counts as two.
        QCOMPARE(own.size(), text.size());
        SharedText copy;
        {
            // The arena is held through a shared pointer made right here, so it goes away with the
            // block once nothing else holds it.
            SharedTexts texts(std::make_shared<LoadArena>());
            const SharedText first = texts.share(text);
            const SharedText second = texts.share(QString(text)); // equal, not the same QString
            QCOMPARE(first.toString(), text);
            QVERIFY(first == own && second == text);
            // The addresses are compared, not the texts: both records must refer to one stored
            // QString, which is what saves memory when many records repeat a text.
            QCOMPARE(&first.toString(), &second.toString());
            // Here the copy has to take a QString of its own, as the one in the arena ends with
            // the block.
            copy = first;
        } // the arena is gone
        QCOMPARE(copy.toString(), text);
        SharedText &same = copy;
        copy = same;
        QCOMPARE(copy.toString(), text);
        // As with Utf8Text, moving hands the text over and leaves the source empty.
        SharedText moved = std::move(copy);
        QCOMPARE(moved.toString(), text);
        QVERIFY(copy.isEmpty());
    }

    void sessionRoundTrip()
    {
        // The keys are out of order, one is unknown and the password is missing, so reading must
        // go by name and allow for gaps.
        const JsonDocument doc
            = parsed("{\"extra\":1,\"host\":\"http://h\",\"user_type\":\"xtream\",\"username\":\"u\"}");
        const Session session = Session::fromJson(doc.root().get_object());
        QCOMPARE(session.password, QString());
        // Writing uses a fixed order of keys: the unknown key is gone, the missing password is
        // written as an empty text, and no time_zone appears because the session has none.
        QCOMPARE(QString::fromStdString(session.toJson().dump()),
            QStringLiteral("{\"user_type\":\"xtream\",\"host\":\"http://h\",\"username\":\"u\",\"password\":\"\"}"));
        QVERIFY(!session.isPlaylist());

        // The server's zone under a key of its own, which a session stored without one lacks.
        const JsonDocument zoned = parsed("{\"user_type\":\"xtream\",\"host\":\"http://h\",\"username\":\"u\","
                                          "\"password\":\"\",\"time_zone\":\"Europe/Brussels\"}");
        const Session kept = Session::fromJson(zoned.root().get_object());
        QCOMPARE(kept.timeZone, QStringLiteral("Europe/Brussels"));
        // With a zone the key is added at the end and the rest keeps its form, so reading and
        // writing this session gives back the same text.
        QCOMPARE(QString::fromStdString(kept.toJson().dump()),
            QStringLiteral("{\"user_type\":\"xtream\",\"host\":\"http://h\",\"username\":\"u\",\"password\":\"\","
                           "\"time_zone\":\"Europe/Brussels\"}"));
    }
};

// The records need no windows, so the tests run with the core application alone.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
