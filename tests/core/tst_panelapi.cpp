// The account-server client against a real server on 127.0.0.1: the envelope as it arrives on the
// wire, the reading of answers, every failure message and the device id.

#include "models/Exceptions.h"
#include "services/PanelApi.h"

#include "AwaitTask.h"
#include "TestHttpServer.h"

#include <QTest>
#include <stdexcept>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

// QTest keeps column values in QVariant, which needs these types declared. The macro has to stand
// at global scope, outside the namespaces, and before the columns that use the types.
Q_DECLARE_METATYPE(vesk::test::TestReply)
Q_DECLARE_METATYPE(std::optional<vesk::DeviceRecord>)

namespace
{

// The braces belong to the sample: the client must strip them, which gives the "WIN-ABC-123"
// expected in the envelopes. The second field matters only when the first one yields nothing.
DeviceRecord knownDevice()
{
    return { "{ABC-123}", "DESKTOP-7" };
}

// The path must be the one the tests register with server.on(). The limit is generous by default,
// so that only the test of an unreachable server runs into it.
PanelApi apiFor(const TestHttpServer &server, std::chrono::milliseconds limit = 5s)
{
    return PanelApi(server.url(QStringLiteral("/api")), limit, [] { return std::optional(knownDevice()); });
}

// The message of the PanelException the task fails with; empty when it did not fail.
template <class T> QString failureOf(QCoro::Task<T> task)
{
    // The result of the task is dropped; only its failure counts. Exceptions of other types are
    // not caught here, so they fail the test instead of passing for a message.
    try {
        awaitTask(std::move(task));
    } catch (const PanelException &e) {
        return e.message();
    }
    return {};
}

QByteArray fixture(const QString &name)
{
    // A missing file stops the whole run. Returning empty bytes instead would look like an empty
    // answer from the server, which some rows expect to fail, and would hide the real cause.
    QFile file(QStringLiteral(VESK_TEST_DATA_DIR "/panel/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

} // namespace

// Tests that need a server start their own on the stack, register one reply for POST /api and run
// the client's task to its end with awaitTask. The device id tests send nothing and use an empty
// address or the default client.
class TestPanelApi : public QObject
{
    Q_OBJECT

private slots:
    // What the server receives: one form field "data" = Base64 of the URI-component-encoded JSON.
    void envelopeOnTheWire_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("extra"); // a JSON object
        // Compared byte for byte, so the order of the members counts as well as their values.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("encodedPart"); // must occur in the percent-encoded text

        QTest::newRow("app details")
            << "app_details" << QByteArray("{}")
            << QByteArray(
                   "{\"helper_name\":\"app_details\",\"application_id\":\"com.vesk.tv\",\"platform\":\"windows\","
                   "\"app_version\":4,\"device_id\":\"WIN-ABC-123\"}")
            << QByteArray(
                   "%7B%22helper_name%22%3A%22app_details%22%2C%22application_id%22%3A%22com.vesk.tv%22%2C"
                   "%22platform%22%3A%22windows%22%2C%22app_version%22%3A4%2C%22device_id%22%3A%22WIN-ABC-123%22%7D");
        // "platform" and "app_version" keep their places and take the new values, the version now
        // as text. "page" is new and goes to the end, although it comes first in the extra object.
        QTest::newRow("extra members replace in place, then follow")
            << "login" << QByteArray("{\"page\":2,\"platform\":\"web\",\"app_version\":\"9\"}")
            << QByteArray("{\"helper_name\":\"login\",\"application_id\":\"com.vesk.tv\",\"platform\":\"web\","
                          "\"app_version\":\"9\",\"device_id\":\"WIN-ABC-123\",\"page\":2}")
            << QByteArray("%22platform%22%3A%22web%22%2C%22app_version%22%3A%229%22%2C");
        QTest::newRow("characters kept and escaped")
            << "x" << QByteArray("{\"note\":\"a b!~*'()-_.\\u00fc/+?&=\",\"list\":[1,null,true]}")
            << QByteArray("{\"helper_name\":\"x\",\"application_id\":\"com.vesk.tv\",\"platform\":\"windows\","
                          "\"app_version\":4,\"device_id\":\"WIN-ABC-123\",\"note\":\"a b!~*'()-_.\xc3\xbc/+?&=\","
                          "\"list\":[1,null,true]}")
            << QByteArray("%22a%20b!~*'()-_.%C3%BC%2F%2B%3F%26%3D%22%2C%22list%22%3A%5B1%2Cnull%2Ctrue%5D%7D");
    }

    void envelopeOnTheWire()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, extra);
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, encodedPart);

        TestHttpServer server;
        server.on("POST", "/api", TestReply::json("{}"));
        PanelApi api = apiFor(server);
        // ordered_json keeps the members in the order they were written; the plain json type would
        // sort them by name, and the expected text would no longer match.
        awaitTask(api.request(operation, nlohmann::ordered_json::parse(extra.toStdString())));

        QCOMPARE(server.requests().size(), 1);
        const RecordedRequest sent = server.requests().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.header("User-Agent"), QByteArray("VeskTV-Windows/1.0"));
        QVERIFY(sent.header("Content-Type").toLower().startsWith("application/x-www-form-urlencoded"));

        // Exactly one field; Base64's "+", "/" and "=" arrive escaped.
        QVERIFY(sent.body.startsWith("data="));
        // The only "=" allowed is the one after the field name. Unescaped Base64 padding would add
        // more, and a bare "+" would be read as a space by a form decoder.
        QCOMPARE(sent.body.count('='), 1);
        QVERIFY(!sent.body.contains('+') && !sent.body.contains('/'));
        const auto fields = sent.formFields();
        QCOMPARE(fields.size(), 1);
        const QByteArray base64 = fields.first().second.toLatin1();

        // By default Qt skips characters that are not Base64. Aborting on them turns a damaged
        // field into a failure instead of a shorter text.
        const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        QVERIFY(decoded);
        // Decoding also accepts text without its padding, so encoding the result again and
        // comparing is what shows that the padding was sent.
        QCOMPARE(decoded.decoded.toBase64(), base64); // standard alphabet, padded
        const QByteArray percentText = decoded.decoded;
        // Which characters were escaped can only be checked before decoding: "!" and "%21" both
        // decode to "!", so the comparison of the JSON below cannot tell them apart.
        QVERIFY2(percentText.contains(encodedPart), percentText.constData());
        QCOMPARE(QByteArray::fromPercentEncoding(percentText), json);
    }

    void appDetailsPrefix()
    {
        // No operation is passed here, so appDetails() itself has to supply the name, and the text
        // has to open with that member followed by the application id.
        TestHttpServer server;
        server.on("POST", "/api", TestReply::json("{}"));
        PanelApi api = apiFor(server);
        awaitTask(api.appDetails());
        const QByteArray percentText
            = QByteArray::fromBase64(server.requests().first().formFields().first().second.toLatin1());
        QVERIFY(percentText.startsWith("%7B%22helper_name%22%3A%22app_details%22%2C%22application_id%22"));
    }

    void failures_data()
    {
        QTest::addColumn<TestReply>("reply");
        QTest::addColumn<QString>("message");

        // One message covers answers that arrive with a good status but cannot be used, whatever
        // the reason.
        const QString unexpected = QStringLiteral("The Vesk TV server sent an unexpected answer.");
        // The body would be a valid answer, so this row shows that the status is judged before the
        // content.
        QTest::newRow("503") << TestReply::json("{\"VESK_TV\":[]}", 503)
                             << "Vesk TV server error (HTTP 503). Please try again later.";
        QTest::newRow("404") << TestReply::withStatus(404)
                             << "Vesk TV server error (HTTP 404). Please try again later.";
        // Valid JSON is not enough: the outermost value must be an object. The next two rows say
        // the same for null and for a string.
        QTest::newRow("array") << TestReply::json("[{\"VESK_TV\":[]}]") << unexpected;
        QTest::newRow("null") << TestReply::json("null") << unexpected;
        QTest::newRow("text") << TestReply::json("\"ok\"") << unexpected;
        QTest::newRow("empty body") << TestReply::json("") << unexpected;
        QTest::newRow("web page") << TestReply::text("<html><body>Bad gateway</body></html>", "text/html")
                                  << unexpected;
        // The byte E9 announces a three-byte character, but a quote follows. The rest is
        // well-formed JSON, so only the check of the encoding can refuse it.
        QTest::newRow("invalid UTF-8") << TestReply::json(
            "{\"VESK_TV\":{\"details\":[{\"app_update_desc\":\"caf\xe9\"}]}}")
                                       << unexpected;
        QTest::newRow("error answer") << TestReply::json(fixture("error-answer.json"))
                                      << "This device is blocked. Please contact support.";
        // The text "-1" has to count as an error just like the number -1.
        QTest::newRow("error answer, success as text")
            << TestReply::json("{\"VESK_TV\":[{\"success\":\"-1\",\"MSG\":\"Try later.\"}]}") << "Try later.";
        // Without MSG there is nothing to show from the server, so the general message takes its
        // place.
        QTest::newRow("error answer without message")
            << TestReply::json("{\"VESK_TV\":[{\"success\":-1}]}") << unexpected;
        // Valid JSON, but far beyond what the account server ever sends.
        QTest::newRow("answer over the size cap")
            << TestReply::json(QByteArray(5 * 1024 * 1024, ' ') + "{\"VESK_TV\":[]}") << unexpected;
    }

    void failures()
    {
        QFETCH(TestReply, reply);
        TestHttpServer server;
        server.on("POST", "/api", reply);
        PanelApi api = apiFor(server);
        // failureOf gives an empty text when the task succeeds. Every row expects a message, so an
        // answer accepted by mistake fails here.
        QTEST(failureOf(api.appDetails()), "message");
    }

    void unreachableServer_data()
    {
        QTest::addColumn<bool>("answers"); // false: nobody listens on the port at all
        QTest::newRow("no answer within the limit") << true;
        QTest::newRow("connection refused") << false;
    }

    void unreachableServer()
    {
        QFETCH(bool, answers);
        QUrl address;
        // The optional builds the server in place and lets the test destroy it early, which closes
        // the port for the second row.
        std::optional<TestHttpServer> server(std::in_place);
        server->on("POST", "/api", TestReply::never());
        // The address is read while the server still lives, because it is needed after reset().
        address = server->url(QStringLiteral("/api"));
        if (!answers)
            server.reset();
        // With a server that never replies, the task ends only through this limit, so it is kept
        // short. Both rows must lead to the same message.
        PanelApi api(address, 300ms, [] { return std::optional(knownDevice()); });
        QCOMPARE(failureOf(api.request(QStringLiteral("app_details"))),
            QStringLiteral("Could not reach the Vesk TV server. Check your internet connection."));
    }

    // The first details row, whatever shape the server wraps it in.
    void appDetails_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("newVersion"); // empty: no row

        QTest::newRow("one row") << fixture("details-update.json") << "5";
        QTest::newRow("two rows give the first") << fixture("details-two-rows.json") << "6";
        // Rows are also taken from a list directly under VESK_TV, the same place where error
        // answers arrive; the value of "success" tells the two apart.
        QTest::newRow("list directly under VESK_TV") << QByteArray("{\"VESK_TV\":[{\"app_new_version\":7}]}") << "7";
        QTest::newRow("empty details") << QByteArray("{\"VESK_TV\":{\"details\":[]}}") << "";
        QTest::newRow("no details member") << QByteArray("{\"VESK_TV\":{\"other\":[{\"app_new_version\":5}]}}") << "";
        // Only a list counts as details. A lone object gives no row and is not a failure.
        QTest::newRow("details is an object")
            << QByteArray("{\"VESK_TV\":{\"details\":{\"app_new_version\":5}}}") << "";
        QTest::newRow("no VESK_TV") << QByteArray("{\"details\":[{\"app_new_version\":5}]}") << "";
        // The first row is the first object in the list: the number, the text and the null before
        // it are passed over.
        QTest::newRow("non-objects skipped")
            << QByteArray("{\"VESK_TV\":{\"details\":[3,\"x\",null,{\"app_new_version\":8}]}}") << "8";
        // Only the error value of "success" makes a failure. With 1, the same object is read as an
        // ordinary row.
        QTest::newRow("success row that is no error")
            << QByteArray("{\"VESK_TV\":[{\"success\":1,\"app_new_version\":9}]}") << "9";
    }

    void appDetails()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, newVersion);
        TestHttpServer server;
        server.on("POST", "/api", TestReply::json(answer));
        PanelApi api = apiFor(server);
        const PanelRow row = awaitTask(api.appDetails());
        // An answer without a row is still a success: the task returns an empty row rather than
        // throwing.
        QCOMPARE(row.isEmpty(), newVersion.isEmpty());
        // A missing member reads as empty text, so this comparison also holds for the rows where
        // nothing is expected.
        QCOMPARE(row.value(QStringLiteral("app_new_version")), newVersion);
    }

    // Every value reads through its text form; nulls read like missing members.
    void rowValuesAsText()
    {
        TestHttpServer server;
        server.on("POST", "/api", TestReply::json(fixture("details-update.json")));
        PanelApi api = apiFor(server);
        const PanelRow row = awaitTask(api.appDetails());
        QCOMPARE(row.value(QStringLiteral("is_maintenance")), QStringLiteral("false"));
        QCOMPARE(row.value(QStringLiteral("app_update_status")), QStringLiteral("true"));
        QCOMPARE(row.value(QStringLiteral("app_update_force")), QStringLiteral("0"));
        QCOMPARE(row.value(QStringLiteral("app_update_desc")),
            QString::fromUtf8("Faster start-up.\nNew \xe2\x80\x9cRecent\xe2\x80\x9d row."));
        QCOMPARE(row.value(QStringLiteral("app_redirect_url")),
            QStringLiteral("https://downloads.vesktv.app/VeskTV-Setup-5.exe"));
        QVERIFY(!row.contains(QStringLiteral("app_notes")));
    }

    // The order of choice is the machine id, then the computer name, then UNKNOWN. No record at
    // all ends the same way as a record with two empty fields.
    void deviceId_data()
    {
        QTest::addColumn<std::optional<DeviceRecord>>("record");
        QTest::addColumn<QString>("id");

        QTest::newRow("machine id in braces")
            << std::optional(DeviceRecord { "{ABC-123}", "DESKTOP-7" }) << "WIN-ABC-123";
        QTest::newRow("machine id with spaces")
            << std::optional(DeviceRecord { " {ABC-123}\n", "DESKTOP-7" }) << "WIN-ABC-123";
        QTest::newRow("no machine id") << std::optional(DeviceRecord { "", "DESKTOP-7" }) << "WIN-DESKTOP-7";
        // "{}" is not empty until its braces are gone, so the test for an empty id must come after
        // stripping them, or the result would be a bare "WIN-".
        QTest::newRow("only braces") << std::optional(DeviceRecord { "{}", "DESKTOP-7" }) << "WIN-DESKTOP-7";
        QTest::newRow("nothing known") << std::optional(DeviceRecord { "", "" }) << "WIN-UNKNOWN";
        QTest::newRow("no record") << std::optional<DeviceRecord>() << "WIN-UNKNOWN";
    }

    void deviceId()
    {
        QFETCH(std::optional<DeviceRecord>, record);
        int reads = 0;
        // The first call hands out the record of the row and leaves a different one behind. If the
        // client asked again, the id would turn into "WIN-CHANGED" and the count into 2.
        PanelApi api(QUrl(), 1s, [&] {
            ++reads;
            return std::exchange(record, DeviceRecord { "{CHANGED}", "OTHER" });
        });
        QTEST(api.deviceId(), "id");
        // Worked out once for the run, whatever the platform says later.
        QTEST(api.deviceId(), "id");
        QCOMPARE(reads, 1);
    }

    void deviceIdWhenThePlatformFails()
    {
        // The return type is spelled out because a lambda that only throws would otherwise return
        // void and not fit. The exception must stay inside deviceId(), which falls back to
        // UNKNOWN.
        PanelApi api(QUrl(), 1s, []() -> std::optional<DeviceRecord> { throw std::runtime_error("registry"); });
        QCOMPARE(api.deviceId(), QStringLiteral("WIN-UNKNOWN"));
    }

    // This machine's own record gives a usable id.
    void deviceIdOfThisMachine()
    {
        PanelApi api;
        const QString id = api.deviceId();
        // "WIN-" has four characters, so a greater size means that something follows the prefix.
        // The id itself differs between machines and is only printed on failure.
        QVERIFY2(id.startsWith(QStringLiteral("WIN-")) && id.size() > 4, qPrintable(id));
    }
};

// This main creates a QCoreApplication without any GUI, which Qt's networking and event loop rely
// on. The .moc file has to be included because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestPanelApi)
#include "tst_panelapi.moc"
