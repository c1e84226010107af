// Reading player API answers: trimming, JSON errors, and large arrays read in slices giving exactly what
// one-piece reading gives, whatever the slice boundaries meet, also while the answer is still arriving.

#include "CorpusFile.h"
#include "models/Exceptions.h"
#include "models/LiveChannel.h"
#include "models/Movie.h"
#include "models/Series.h"
#include "net/ArrivingBody.h"
#include "sources/XtreamAnswer.h"

#include "ArrivingFeeder.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTest>
#include <cstring>
#include <thread>

using namespace vesk;

namespace
{

// Small slices make many slice boundaries in a small answer.
constexpr qsizetype sliceBytes = 4096;

// A body as HttpClient hands it over: unshared, with the parser's padding after its end.
QByteArray paddedBody(const QByteArray &text)
{
    QByteArray body;
    body.reserve(text.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    body.append(text);
    return body;
}

// Each object a reader visits as minified JSON text, in order; an exception's message alone on failure.
// `read` runs the reader with the visit and restart functions it is given.
template <class Read> QStringList collected(Read read, int *restarts)
{
    QStringList seen;
    try {
        read([&](const JsonObject &object) { seen.append(QString::fromStdString(simdjson::minify(object))); },
            [&] {
                seen.clear();
                if (restarts)
                    ++*restarts;
            });
    } catch (const XtreamException &e) {
        return { e.message() };
    }
    return seen;
}

QStringList visited(QByteArray &body, int *restarts = nullptr)
{
    return collected(
        [&](const auto &visit, const auto &restart) { XtreamAnswer::forEachObject(body, visit, restart, sliceBytes); },
        restarts);
}

// What one-piece reading gives.
QStringList expectedObjects(const QByteArray &text)
{
    QStringList seen;
    const auto document = parseJson(text);
    if (!document)
        return { QStringLiteral("The TV server sent an unexpected answer.") };
    for (const JsonObject &object : XtreamAnswer::objectsOf(document->root()))
        seen.append(QString::fromStdString(simdjson::minify(object)));
    return seen;
}

QByteArray movie(int i, const QByteArray &name)
{
    return "{\"num\":" + QByteArray::number(i) + ",\"name\":\"" + name + "\",\"stream_type\":\"movie\",\"stream_id\":\""
        + QByteArray::number(1000 + i) + "\",\"stream_icon\":\"https://img.example.invalid/p/" + QByteArray::number(i)
        + ".jpg\",\"rating\":\"7.5\",\"added\":\"1700000000\",\"category_id\":\"5\",\"container_extension\":null}";
}

// An array of `count` movies; `special(i)` may replace element i.
QByteArray catalogue(int count, const std::function<QByteArray(int)> &special = {})
{
    QByteArray text = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            text += i % 3 ? "," : ",\n ";
        const QByteArray element = special ? special(i) : QByteArray();
        text += element.isEmpty() ? movie(i, "Movie " + QByteArray::number(i)) : element;
    }
    return text + "]";
}

// forEachArrivingObject over bodies fed as above, with a backlog small enough to hold the feeder back.
QStringList arrivingVisited(
    const QList<QByteArray> &attempts, qsizetype maxPiece, quint32 seed, int *restarts = nullptr)
{
    ArrivingBody body(4 * sliceBytes);
    const test::ArrivingFeeder feeder(body, attempts, maxPiece, seed);
    return collected(
        [&](const auto &visit, const auto &restart) {
            XtreamAnswer::forEachArrivingObject(body, visit, restart, sliceBytes);
        },
        restarts);
}

} // namespace

class TestXtreamAnswer : public QObject
{
    Q_OBJECT

private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result"); // minified JSON, "absent", or the failure's message
        const QString unexpected = QStringLiteral("The TV server sent an unexpected answer.");
        QTest::newRow("object") << QByteArray("{\"a\": 1}") << "{\"a\":1}";
        QTest::newRow("empty") << QByteArray() << "absent";
        QTest::newRow("white space only") << QByteArray(" \r\n\t ") << "absent";
        QTest::newRow("BOM and no-break spaces only") << QByteArray("\xef\xbb\xbf\xc2\xa0\xe3\x80\x80") << "absent";
        QTest::newRow("BOM before JSON") << QByteArray("\xef\xbb\xbf[1]\xe2\x80\xa8") << "[1]";
        QTest::newRow("HTML page") << QByteArray("<!DOCTYPE html><html><body>Blocked</body></html>") << unexpected;
        QTest::newRow("truncated") << QByteArray("[{\"stream_id\":1},{\"stream_") << unexpected;
        QTest::newRow("two documents") << QByteArray("{} {}") << unexpected;
        QTest::newRow("text") << QByteArray("\"ok\"") << "\"ok\"";
        QTest::newRow("malformed UTF-8 is replaced")
            << QByteArray("[\"a\xff\"]") << QString::fromUtf8("[\"a\xef\xbf\xbd\"]");
        QTest::newRow("malformed UTF-8 at the end is no white space") << QByteArray("[1]\xe3\x80") << unexpected;
    }

    void decode()
    {
        QFETCH(QByteArray, body);
        QString result;
        try {
            const auto document = XtreamAnswer::decode(paddedBody(body));
            result = document ? QString::fromStdString(simdjson::minify(document->root())) : QStringLiteral("absent");
        } catch (const XtreamException &e) {
            result = e.message();
        }
        QTEST(result, "result");
    }

    void slicesReadLikeOnePiece_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("restarted");
        const int count = 2000; // about 100 slices
        QTest::newRow("plain") << catalogue(count) << false;
        QTest::newRow("element separators inside names")
            << catalogue(count, [](int i) { return movie(i, QByteArray("A},{\\\"x\\\":1},{B").repeated(20)); }) << true;
        QTest::newRow("nested arrays of objects") << catalogue(count, [](int i) {
            return "{\"stream_id\":" + QByteArray::number(i) + ",\"extra\":["
                + QByteArray("{\"a\":1}, {\"b\":2},{\"c\":[{},{}]},").repeated(8) + "{}]}";
        }) << true;
        QTest::newRow("elements that are no objects") << catalogue(count, [](int i) {
            return i % 100 == 5 ? QByteArray("[1,{\"a\":2}]") : i % 100 == 6 ? QByteArray("null") : QByteArray();
        }) << false;
        QTest::newRow("an integer beyond 64 bits") << catalogue(count, [](int i) {
            return i == 1500 ? QByteArray("{\"stream_id\":123456789012345678901234}") : QByteArray();
        }) << true;
        QTest::newRow("malformed UTF-8") << catalogue(count, [](int i) {
            return i == 1000 ? QByteArray("{\"name\":\"bad \xc3\x28\"}") : QByteArray();
        }) << false;
        QTest::newRow("malformed UTF-8 and separators inside names") << catalogue(count, [](int i) {
            return i == 10 ? QByteArray("{\"name\":\"bad \xe9\"}") : movie(i, QByteArray("A},{B").repeated(1 + i % 40));
        }) << true;
        QTest::newRow("malformed UTF-8, then cut off") << catalogue(count, [](int i) {
            return i == 10 ? QByteArray("{\"name\":\"bad \xe9\"}") : QByteArray();
        }).chopped(500) << true;
        QTest::newRow("a raw control character")
            << catalogue(count, [](int i) { return i == 700 ? QByteArray("{\"name\":\"tab\there\"}") : QByteArray(); })
            << true;
        QTest::newRow("a lone surrogate")
            << catalogue(count, [](int i) { return i == 800 ? QByteArray("{\"plot\":\"\\ud800\"}") : QByteArray(); })
            << true;
        QTest::newRow("a real beyond a double")
            << catalogue(count, [](int i) { return i == 900 ? QByteArray("{\"rating\":1e400}") : QByteArray(); })
            << true;
        QTest::newRow("cut off") << catalogue(count).chopped(500) << true;
        QTest::newRow("broken in the middle")
            << catalogue(count, [](int i) { return i == 1700 ? QByteArray("{\"a\":1,,}") : QByteArray(); }) << true;
        QTest::newRow("object root") << "{\"list\":" + catalogue(count) + "}" << false;
        QTest::newRow("white space around") << "\r\n  " + catalogue(count) + "\n\n" << false;
    }

    void slicesReadLikeOnePiece()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, restarted);
        QVERIFY(text.size() > 20 * sliceBytes);
        QByteArray body = paddedBody(text);
        int restarts = 0;
        const QStringList seen = visited(body, &restarts);
        QCOMPARE(seen, expectedObjects(text));
        QCOMPARE(restarts > 0, restarted);
        QCOMPARE(body, text); // every borrowed comma is back
    }

    // A bad value in one record (even in a field nobody reads) costs that value, not the listing.
    void badValueCostsOneValue()
    {
        const QByteArray text = catalogue(2000, [](int i) {
            switch (i) {
            case 100:
                return QByteArray("{\"name\":\"bell\x07\",\"stream_id\":1}");
            case 200:
                return QByteArray("{\"unused\":\"\\udc00\",\"stream_id\":2}");
            case 300:
                return QByteArray("{\"rating\":-2e999,\"stream_id\":3}");
            default:
                return QByteArray();
            }
        });
        QByteArray body = paddedBody(text);
        QCOMPARE(visited(body).size(), 2000);
        QCOMPARE(arrivingVisited({ text }, 3 * sliceBytes, 1).size(), 2000);
    }

    void sharedBodyIsReadInOnePiece()
    {
        const QByteArray text = catalogue(2000);
        QByteArray body = paddedBody(text);
        const QByteArray other = body;
        QCOMPARE(visited(body).size(), 2000);
        QCOMPARE(other, text);
    }

    void garbageNeverCrashes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QByteArray random(512 * 1024, Qt::Uninitialized);
        QRandomGenerator generator(7);
        for (char &c : random)
            c = char(generator.bounded(256));
        QTest::newRow("random bytes") << random;
        QTest::newRow("array of random bytes") << "[" + random;
        QByteArray braces;
        for (int i = 0; i < 50000; ++i)
            braces += "},{";
        QTest::newRow("separators only") << "[{" + braces + "}]";
        QTest::newRow("deep nesting") << QByteArray(300000, '[');
    }

    void garbageNeverCrashes()
    {
        QFETCH(QByteArray, text);
        QByteArray body = paddedBody(text);
        const QStringList seen = visited(body);
        QCOMPARE(seen, expectedObjects(text));
    }

    void arrivingBodyReadsLikeOnePiece_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("restarted");
        slicesReadLikeOnePiece_data();
        QTest::newRow("small") << catalogue(3) << false;
        QTest::newRow("blank") << QByteArray(" \r\n") << false;
        QTest::newRow("HTML page") << QByteArray("<html><body>") + QByteArray(300000, 'x') + "</body></html>" << false;
        QTest::newRow("one object larger than the backlog")
            << catalogue(50, [](int i) { return i == 25 ? movie(i, QByteArray(200000, 'n')) : QByteArray(); }) << false;
        QTest::newRow("white space longer than the backlog") << QByteArray(100000, ' ') + catalogue(2000) << false;
    }

    void arrivingBodyReadsLikeOnePiece()
    {
        QFETCH(QByteArray, text);
        QByteArray body = paddedBody(text);
        const QStringList whole = visited(body); // what the complete body gives
        for (const qsizetype maxPiece : { qsizetype(3 * sliceBytes), qsizetype(100) }) {
            for (quint32 seed = 1; seed <= 3; ++seed)
                QCOMPARE(arrivingVisited({ text }, maxPiece, seed), whole);
        }
    }

    void arrivingGarbageNeverCrashes_data() { garbageNeverCrashes_data(); }

    void arrivingGarbageNeverCrashes()
    {
        QFETCH(QByteArray, text);
        QByteArray body = paddedBody(text);
        QCOMPARE(arrivingVisited({ text }, 3 * sliceBytes, 5), visited(body));
    }

    void laterAttemptIsReadFromItsStart()
    {
        const QByteArray first = catalogue(2000, [](int i) { return movie(i, "First " + QByteArray::number(i)); });
        const QByteArray second = catalogue(1500);
        int restarts = 0;
        QCOMPARE(arrivingVisited({ first, second }, 3 * sliceBytes, 9, &restarts), expectedObjects(second));
        QVERIFY(restarts > 0);
        QCOMPARE(arrivingVisited({ QByteArray("{\"a\":"), second }, 3 * sliceBytes, 9), expectedObjects(second));
    }

    void abandonedBodyEndsTheReader()
    {
        ArrivingBody body;
        body.begin(-1);
        const QByteArray text = catalogue(2000);
        qint64 bytes = text.size() / 2;
        std::memcpy(body.room(bytes, false), text.constData(), size_t(bytes));
        body.commit(bytes);
        std::thread abandon([&] { body.abandon(); });
        int seen = 0;
        QVERIFY_THROWS_EXCEPTION(ArrivingBody::Abandoned,
            XtreamAnswer::forEachArrivingObject(
                body, [&](const JsonObject &) { ++seen; }, [] {}, sliceBytes));
        abandon.join();
        QVERIFY(seen < 2000);
    }

    void recordsFromARealListing()
    {
        QByteArray body
            = paddedBody(readCorpusBytes(QStringLiteral("xtream/vod-streams-item__m3u-editor-issue386.json")));
        QVERIFY(!QTest::currentTestFailed());
        QList<Movie> movies;
        XtreamAnswer::forEachObject(
            body, [&](const JsonObject &object) { movies.append(Movie::fromJson(object)); }, [&] { movies.clear(); });
        QCOMPARE(movies.size(), 1);
        QCOMPARE(movies[0].id, 1932427);
        QCOMPARE(movies[0].categoryId, QStringLiteral("2048"));
        QCOMPARE(movies[0].extension, QStringLiteral("mkv"));
        QCOMPARE(movies[0].rating, 5.0);
        QCOMPARE(movies[0].added, 1759163760);
    }

    // What a listing keeps is bounded by records and text lengths, not only by the answer's bytes.
    void listingsAreCapped()
    {
        const QByteArray text = "[" + QByteArray("{},").repeated(maxCatalogueEntries + 10) + "{\"name\":\""
            + QByteArray(10000, 'N') + "\"}]";
        QByteArray body = paddedBody(text);
        // What is left out is said in the log.
        QLoggingCategory::setFilterRules(QStringLiteral("vesk.sources.debug=true"));
        QTest::ignoreMessage(QtDebugMsg, "11 listing entries past the first 500000 left out");
        QCOMPARE(XtreamAnswer::records<LiveChannel>(body).size(), maxCatalogueEntries);
        ArrivingBody arriving(4 * sliceBytes);
        const test::ArrivingFeeder feeder(arriving, { text }, 3 * sliceBytes, 1);
        QTest::ignoreMessage(QtDebugMsg, "11 listing entries past the first 500000 left out");
        QCOMPARE(XtreamAnswer::arrivingRecords<Movie>(arriving).size(), maxCatalogueEntries);
        QLoggingCategory::setFilterRules(QString());

        QByteArray named = paddedBody("[{\"name\":\"" + QByteArray(10000, 'N') + "\",\"plot\":\""
            + QByteArray(10000, 'p') + "\",\"category_id\":\"" + QByteArray(10000, 'c') + "\"}]");
        const SharedList<Series> series = XtreamAnswer::records<Series>(named);
        QCOMPARE(series.size(), 1);
        QCOMPARE(series[0]->name.toString(), QString(maxNameCharacters - 1, u'N') + QChar(0x2026));
        QCOMPARE(series[0]->plot.toString().size(), maxTextCharacters);
        QCOMPARE(series[0]->categoryId.size(), maxNameCharacters);
    }

    // A load's records keep their texts in one arena of large blocks: a record kept after its list is gone,
    // and a copy kept after the record is gone, still read right (the sanitizer run checks the memory).
    void recordsOutliveTheirLoad()
    {
        QByteArray text = "[";
        const int count = 30000; // more than 2 MB of records and texts: large blocks too
        for (int i = 0; i < count; ++i) {
            text += (i ? "," : "")
                + QString::fromUtf8("{\"stream_id\":%1,\"name\":\" Movie %1 \\u00e9 \",\"stream_icon\":"
                                    "\"http://p.test/%1.jpg\",\"category_id\":\"7\"}")
                      .arg(i)
                      .toUtf8();
        }
        text += "]";
        QByteArray body = paddedBody(text);
        SharedList<Movie> movies = XtreamAnswer::records<Movie>(body);
        QCOMPARE(movies.size(), count);
        Shared<Movie> last = movies.last();
        const Movie copy = *movies[count / 2];
        movies.clear();
        QCOMPARE(last->name.toString(), QStringLiteral("Movie %1 \u00e9").arg(count - 1));
        QCOMPARE(last->icon.toString(), QStringLiteral("http://p.test/%1.jpg").arg(count - 1));
        last.reset(); // the load's memory is gone now
        QCOMPARE(copy.name.toString(), QStringLiteral("Movie %1 \u00e9").arg(count / 2));
        QCOMPARE(copy.icon.toString(), QStringLiteral("http://p.test/%1.jpg").arg(count / 2));
        QCOMPARE(copy.categoryId, QStringLiteral("7"));
    }

    // Picture addresses that repeat across a listing (a logo per feed of a channel) are kept once; unique
    // ones are each kept. Every record reads its own back, also past the load's end (its arena finished).
    void picturesReadBack_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<bool>("shared");
        QTest::newRow("twelve pictures for all") << 12 << true;
        QTest::newRow("one each") << 0 << false;
    }

    void picturesReadBack()
    {
        QFETCH(int, pictures);
        QFETCH(bool, shared);
        const int count = 20000; // several rounds of LoadTexts' sharing, and large blocks
        const auto picture = [pictures](int i) {
            return QStringLiteral("http://p.test/logos/%1.png").arg(pictures ? i % pictures : i);
        };
        QByteArray text = "[";
        for (int i = 0; i < count; ++i) {
            text += (i ? "," : "")
                + QStringLiteral("{\"stream_id\":%1,\"name\":\"Channel %1\",\"stream_icon\":\"%2\"}")
                      .arg(i)
                      .arg(picture(i))
                      .toUtf8();
        }
        text += "]";
        QByteArray body = paddedBody(text);
        const SharedList<LiveChannel> channels = XtreamAnswer::records<LiveChannel>(body);
        QCOMPARE(channels.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(channels[i]->icon.toString(), picture(i));
            QCOMPARE(channels[i]->name.toString(), QStringLiteral("Channel %1").arg(i));
        }
        const bool sameBytes = channels[0]->icon.utf8().data() == channels[count - 20]->icon.utf8().data();
        QCOMPARE(sameBytes, shared);
    }
};

QTEST_GUILESS_MAIN(TestXtreamAnswer)
#include "tst_xtreamanswer.moc"
