// What the account server's application details mean: maintenance, offered and required updates.

#include "services/PanelApi.h"
#include "services/UpdatePolicy.h"

#include <QTest>

using namespace vesk;

namespace
{

// The details row as the account server would send it, read the way the client reads answers.
PanelRow detailsRow(const QByteArray &rowJson)
{
    // The row becomes the only element of the details array inside the VESK_TV object, so a test
    // case writes just the inner JSON object.
    const QByteArray answer = "{\"VESK_TV\":{\"details\":[" + rowJson + "]}}";
    const std::optional<JsonDocument> doc = parseJson(answer);
    // Text that does not parse is a mistake in a table row, not a result of the policy, so qFatal
    // ends the whole test program and prints the row.
    if (!doc)
        qFatal("fixture is no JSON: %s", rowJson.constData());
    // The unchecked access relies on the wrapper built above: once the text has parsed, its root
    // is an object.
    return PanelApi::_rows(doc->root().get_object().value_unsafe(), QStringLiteral("details")).value(0);
}

// Turns two plain table columns into the optional that the policy works with. Description and
// address stay empty because decide() compares only version and force.
std::optional<UpdateInfo> held(qint64 version, bool force)
{
    // Zero can mark "none" because no case holds a build 0. The force argument is dropped then.
    if (version == 0)
        return std::nullopt;
    return UpdateInfo { version, {}, {}, force };
}

} // namespace

// Feeds decideUpdate with JSON rows directly, without a server. Each call gets the facts held so
// far, one details row, whether this is the check at start, and optionally the build to compare
// with. The result is the new facts and a notify flag.
class TestUpdatePolicy : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs decide() once for each row. The values of a row must follow the column order
    // below, and their types must match the columns exactly, which is why the versions are written
    // as 0LL and not 0.
    void decide_data()
    {
        // The first five columns are the input, the last four the expected decision. True stands
        // for the check at start, false for a periodic one.
        QTest::addColumn<bool>("initial");
        QTest::addColumn<bool>("maintenanceBefore");
        QTest::addColumn<qint64>("heldVersion"); // 0: no update held
        QTest::addColumn<bool>("heldForce");
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<bool>("maintenance");
        QTest::addColumn<qint64>("version"); // 0: no update afterwards
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("notify");

        // Build numbers in any JSON form, compared as whole numbers with this build (4).
        QTest::newRow("number 5 at start")
            << true << false << 0LL << false << QByteArray("{\"app_new_version\":5,\"app_update_status\":\"true\"}")
            << false << 5LL << false << false;
        QTest::newRow("text 5 at start") << true << false << 0LL << false
                                         << QByteArray("{\"app_new_version\":\"5\",\"app_update_status\":\"true\"}")
                                         << false << 5LL << false << false;
        // Only a greater number is an update: 4 is not above 4, so nothing is offered.
        QTest::newRow("own build 4") << true << false << 0LL << false
                                     << QByteArray("{\"app_new_version\":\"4\",\"app_update_status\":\"true\"}")
                                     << false << 0LL << false << false;
        // The fraction is cut off, not rounded, since rounding 5.9 would give 6.
        QTest::newRow("5.9 is build 5") << true << false << 0LL << false
                                        << QByteArray("{\"app_new_version\":\"5.9\",\"app_update_status\":\"true\"}")
                                        << false << 5LL << false << false;
        QTest::newRow("real number 7.0") << true << false << 0LL << false
                                         << QByteArray("{\"app_new_version\":7.0,\"app_update_status\":\"true\"}")
                                         << false << 7LL << false << false;
        QTest::newRow("spaces around 6") << true << false << 0LL << false
                                         << QByteArray("{\"app_new_version\":\" 6 \",\"app_update_status\":\"true\"}")
                                         << false << 6LL << false << false;
        QTest::newRow("dotted 1.4.0 is no number")
            << true << false << 0LL << false
            << QByteArray("{\"app_new_version\":\"1.4.0\",\"app_update_status\":\"true\"}") << false << 0LL << false
            << false;
        // A negative number is read without harm to the comparison: -9 is below 4, so there is no
        // update.
        QTest::newRow("negative") << true << false << 0LL << false
                                  << QByteArray("{\"app_new_version\":-9,\"app_update_status\":\"true\"}") << false
                                  << 0LL << false << false;
        // A null version ends like a missing one, with no update even though the status says
        // "true".
        QTest::newRow("null version") << true << false << 0LL << false
                                      << QByteArray("{\"app_new_version\":null,\"app_update_status\":\"true\"}")
                                      << false << 0LL << false << false;
        QTest::newRow("no version") << true << false << 0LL << false << QByteArray("{\"app_update_status\":\"true\"}")
                                    << false << 0LL << false << false;

        // "true" is exact: a JSON boolean reads as "true", other spellings do not.
        QTest::newRow("status as boolean")
            << true << false << 0LL << false << QByteArray("{\"app_new_version\":5,\"app_update_status\":true}")
            << false << 5LL << false << false;
        QTest::newRow("status True") << true << false << 0LL << false
                                     << QByteArray("{\"app_new_version\":5,\"app_update_status\":\"True\"}") << false
                                     << 0LL << false << false;
        // The number 1 is not the text "true", so the status counts as off and build 5 is not
        // offered.
        QTest::newRow("status 1") << true << false << 0LL << false
                                  << QByteArray("{\"app_new_version\":5,\"app_update_status\":1}") << false << 0LL
                                  << false << false;
        // The update is stored as required, yet notify stays false, as in each start case of this
        // table: the caller reads the facts itself once the start is over.
        QTest::newRow("forced at start, unheard") << true << false << 0LL << false
                                                  << QByteArray("{\"app_new_version\":5,\"app_update_status\":\"true\","
                                                                "\"app_update_force\":true}")
                                                  << false << 5LL << true << false;
        // Only the force flag is lost here. Build 5 is still offered, as an update the user may
        // put off.
        QTest::newRow("force True is not forced") << true << false << 0LL << false
                                                  << QByteArray("{\"app_new_version\":5,\"app_update_status\":\"true\","
                                                                "\"app_update_force\":\"True\"}")
                                                  << false << 5LL << false << false;

        // Maintenance is decided once, at start, before anything else can stop the check.
        QTest::newRow("maintenance at start")
            << true << false << 0LL << false << QByteArray("{\"is_maintenance\":\"true\"}") << true << 0LL << false
            << false;
        QTest::newRow("maintenance as boolean")
            << true << false << 0LL << false << QByteArray("{\"is_maintenance\":true}") << true << 0LL << false
            << false;
        QTest::newRow("maintenance TRUE")
            << true << false << 0LL << false << QByteArray("{\"is_maintenance\":\"TRUE\"}") << false << 0LL << false
            << false;
        QTest::newRow("maintenance kept despite unusable version")
            << true << false << 0LL << false
            << QByteArray("{\"is_maintenance\":\"true\",\"app_new_version\":\"NaN\",\"app_update_status\":\"true\"}")
            << true << 0LL << false << false;
        // 1e400 is beyond the range of a double (about 1.8e308), so it has no whole number to
        // compare and must not turn into a huge build.
        QTest::newRow("infinite version")
            << true << false << 0LL << false
            << QByteArray("{\"app_new_version\":\"1e400\",\"app_update_status\":\"true\"}") << false << 0LL << false
            << false;
        QTest::newRow("maintenance from a periodic check ignored")
            << false << false << 0LL << false << QByteArray("{\"is_maintenance\":\"true\"}") << false << 0LL << false
            << false;
        // The fact from the start stays true although the answer now says "false", so a running
        // session does not change its mind.
        QTest::newRow("maintenance not lifted by a periodic check")
            << false << true << 0LL << false << QByteArray("{\"is_maintenance\":\"false\"}") << true << 0LL << false
            << false;

        // Periodic checks only ever bring in a newly required version.
        QTest::newRow("forced 6 after dismissed 5")
            << false << false << 5LL << false
            << QByteArray("{\"app_new_version\":6,\"app_update_status\":\"true\","
                          "\"app_update_force\":\"true\"}")
            << false << 6LL << true << true;
        // Build 5 is already held, so the held record stays as it is: force remains false and
        // nobody is notified. The case above differs only in bringing 6.
        QTest::newRow("held 5 turning forced") << false << false << 5LL << false
                                               << QByteArray("{\"app_new_version\":5,\"app_update_status\":\"true\","
                                                             "\"app_update_force\":\"true\"}")
                                               << false << 5LL << false << false;
        // Build 6 is above 4 but not required, so a periodic check leaves it out; the same answer
        // at start would offer it.
        QTest::newRow("new build not forced")
            << false << false << 0LL << false << QByteArray("{\"app_new_version\":6,\"app_update_status\":\"true\"}")
            << false << 0LL << false << false;
        // With nothing held there is no version to match, so a required build 5 is taken and
        // notified.
        QTest::newRow("forced while none held") << false << false << 0LL << false
                                                << QByteArray("{\"app_new_version\":5,\"app_update_status\":\"true\","
                                                              "\"app_update_force\":\"true\"}")
                                                << false << 5LL << true << true;
        // An answer without an offer does not withdraw the held update; version 5 and its force
        // flag both survive.
        QTest::newRow("nothing offered keeps what is held")
            << false << false << 5LL << true << QByteArray("{\"app_update_status\":\"false\"}") << false << 5LL << true
            << false;
        QTest::newRow("empty details") << true << false << 0LL << false << QByteArray("{}") << false << 0LL << false
                                       << false;
    }

    // The own build is passed as a fixed 4, so the table stays valid when the application's build
    // number moves on.
    void decide()
    {
        QFETCH(bool, initial);
        QFETCH(bool, maintenanceBefore);
        QFETCH(qint64, heldVersion);
        QFETCH(bool, heldForce);
        QFETCH(QByteArray, details);

        const UpdateFacts before { maintenanceBefore, held(heldVersion, heldForce) };
        const UpdateDecision decision = decideUpdate(before, detailsRow(details), initial, 4);

        QTEST(decision.facts.maintenance, "maintenance");
        // A missing update is written back as 0, the marker the table uses, and the optional is
        // read only when it holds a value.
        QTEST(decision.facts.update ? decision.facts.update->version : 0LL, "version");
        QTEST(decision.facts.update && decision.facts.update->force, "force");
        QTEST(decision.notify, "notify");
    }

    // The texts column holds JSON members without braces, which offeredTexts() puts behind a
    // version and status that make an update certain.
    void offeredTexts_data()
    {
        QTest::addColumn<QByteArray>("texts");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("url");

        // The escaped \\n reaches the parser as a JSON line break, so the case covers trimming of
        // line breaks as well as spaces.
        QTest::newRow("trimmed") << QByteArray("\"app_update_desc\":\"  Faster start.\\n\","
                                               "\"app_redirect_url\":\" https://downloads.vesktv.app/VeskTV-5.exe \"")
                                 << "Faster start."
                                 << "https://downloads.vesktv.app/VeskTV-5.exe";
        // The unrelated member keeps the JSON valid: an empty text would leave a comma before the
        // closing brace, and detailsRow would abort.
        QTest::newRow("missing") << QByteArray("\"x\":1") << ""
                                 << "";
        QTest::newRow("null") << QByteArray("\"app_update_desc\":null,\"app_redirect_url\":null") << ""
                              << "";
        // Values that are not text are taken in their JSON spelling, so 12 becomes "12" and false
        // becomes "false".
        QTest::newRow("numbers") << QByteArray("\"app_update_desc\":12,\"app_redirect_url\":false") << "12"
                                 << "false";
    }

    void offeredTexts()
    {
        QFETCH(QByteArray, texts);
        const PanelRow row = detailsRow("{\"app_new_version\":5,\"app_update_status\":\"true\"," + texts + "}");
        const UpdateDecision decision = decideUpdate({}, row, true, 4);
        // Must come before the two comparisons, which read the optional; a failed QVERIFY leaves
        // the function.
        QVERIFY(decision.facts.update);
        QTEST(decision.facts.update->description, "description");
        QTEST(decision.facts.update->url, "url");
    }

    // The built-in build number is the one the application compares with.
    void comparesWithThisBuild()
    {
        // The build argument is left out in this test, so decideUpdate falls back on its default.
        // One above build::buildNumber is the smallest version that must be offered.
        const PanelRow next = detailsRow(
            "{\"app_new_version\":" + QByteArray::number(build::buildNumber + 1) + ",\"app_update_status\":\"true\"}");
        QVERIFY(decideUpdate({}, next, true).facts.update);
        // The equal number is the largest that must be refused, so both sides of the limit are
        // covered.
        const PanelRow same = detailsRow(
            "{\"app_new_version\":" + QByteArray::number(build::buildNumber) + ",\"app_update_status\":\"true\"}");
        QVERIFY(!decideUpdate({}, same, true).facts.update);
    }
};

QTEST_GUILESS_MAIN(TestUpdatePolicy)
#include "tst_updatepolicy.moc"
