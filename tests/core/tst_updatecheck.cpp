// The update check as AppState runs it against an account server on 127.0.0.1: at start before any
// session, then periodically, with the server's answers changing in between.

#include "services/PanelUpdateCheck.h"
#include "state/AppState.h"
#include "state/FilePreferenceStore.h"

#include "AwaitTask.h"
#include "TestHttpServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

namespace
{

QByteArray details(const QByteArray &row)
{
    return "{\"VESK_TV\":{\"details\":[" + row + "]}}";
}

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_profile;
    std::unique_ptr<TestHttpServer> m_server;

    // A state without a stored session whose update check asks the test server.
    std::unique_ptr<AppState> newState(
        std::chrono::milliseconds requestLimit = 5s, std::chrono::milliseconds period = 1h)
    {
        auto state = std::make_unique<AppState>();
        state->setPreferenceStore(std::make_shared<FilePreferenceStore>(m_profile->path()));
        auto panel = std::make_shared<PanelApi>(m_server->url(QStringLiteral("/api")), requestLimit, [] {
            return std::optional(DeviceRecord { "{ABC-123}", "DESKTOP-7" });
        });
        state->setUpdateCheck(panelUpdateCheck(std::move(panel)));
        state->setUpdateCheckPeriod(period);
        return state;
    }

    void answer(const QByteArray &row) { m_server->on("POST", "/api", TestReply::json(details(row))); }

private slots:
    void init()
    {
        m_profile = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<TestHttpServer>();
    }

    void cleanup() { m_server.reset(); }

    void startDecidesMaintenanceAndUpdate()
    {
        answer("{\"is_maintenance\":\"true\",\"app_new_version\":\"5\",\"app_update_status\":true,"
               "\"app_update_desc\":\" Faster. \",\"app_redirect_url\":\"https://downloads.vesktv.app/s.exe\","
               "\"app_update_force\":\"false\"}");
        auto state = newState();
        QSignalSpy changes(state.get(), &AppState::changed);
        awaitTask(state->init());

        QVERIFY(state->maintenance());
        QVERIFY(state->update());
        QCOMPARE(*state->update(), (UpdateInfo { 5, "Faster.", "https://downloads.vesktv.app/s.exe", false }));
        QCOMPARE(changes.size(), 0); // the root reads the facts when the start is over
        QCOMPARE(m_server->requests().size(), 1);
    }

    // A server that never answers holds the start up only as long as the request's limit.
    void unreachableServerAtStartOffersNothing()
    {
        m_server->on("POST", "/api", TestReply::never());
        auto state = newState(300ms);
        QElapsedTimer clock;
        clock.start();
        awaitTask(state->init());
        QVERIFY(clock.elapsed() >= 250 && clock.elapsed() < 5000); // coarse timers may fire a little early
        QVERIFY(!state->maintenance());
        QVERIFY(!state->update());
    }

    void errorAnswerAtStartOffersNothing()
    {
        m_server->on("POST", "/api", TestReply::json("{\"VESK_TV\":[{\"success\":-1,\"MSG\":\"Unknown app.\"}]}"));
        auto state = newState();
        awaitTask(state->init());
        QVERIFY(!state->maintenance());
        QVERIFY(!state->update());
    }

    // Later checks ignore maintenance and an update the user put off, until a new one is required.
    void periodicChecksBringOnlyANewRequiredUpdate()
    {
        answer("{\"app_new_version\":5,\"app_update_status\":\"true\"}");
        auto state = newState(5s, 30ms);
        awaitTask(state->init());
        QCOMPARE(state->update()->version, 5);
        state->dismissUpdate();
        QSignalSpy changes(state.get(), &AppState::changed);

        answer("{\"is_maintenance\":\"true\",\"app_new_version\":5,\"app_update_status\":\"true\","
               "\"app_update_force\":\"true\"}");
        const qsizetype asked = m_server->requests().size();
        QTRY_VERIFY(m_server->requests().size() >= asked + 2);
        QVERIFY(!state->maintenance());
        QCOMPARE(*state->update(), (UpdateInfo { 5, {}, {}, false }));
        QCOMPARE(changes.size(), 0);

        answer("{\"app_new_version\":6,\"app_update_status\":\"true\",\"app_update_force\":\"true\"}");
        QTRY_COMPARE(state->update()->version, 6);
        QVERIFY(state->update()->force);
        QCOMPARE(changes.size(), 1);
        // The same required update found again changes nothing.
        const qsizetype later = m_server->requests().size();
        QTRY_VERIFY(m_server->requests().size() >= later + 2);
        QCOMPARE(changes.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
