// The programme guide's settings: its source lines, the row's summary and the choice filter by table,
// and the real dialog driven by keys (opened from its row, an address refused and one added, Escape
// closing; a guide read from a server on 127.0.0.1 and an unmatched channel mapped by keys).

#include "QmlWarnings.h"
#include "TestHttpServer.h"
#include "UiDriver.h"
#include "base/navigation/Navigation.h"
#include "screens/settings/GuideSettingsTexts.h"
#include "state/AppState.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vesk;
using namespace vesk::ui;
using vesk::preview::Scenario;
using vesk::test::UiDriver;

// Lets a SourceState be stored as a column of the data table and fetched again by QFETCH, both of
// which go through Qt's metatype system. It has to stand outside any namespace, because the macro
// specialises a template of the global one.
Q_DECLARE_METATYPE(vesk::GuideService::SourceState)

namespace
{

// Builds the state of one guide source. A non-empty error stands for a failed read, loading for a
// running one, and neither for a finished read, which alone gets a fetch time.
GuideService::SourceState source(QString error, bool loading, qint64 bytes, qint64 programmes, bool partial = false)
{
    GuideService::SourceState state;
    // The two addresses differ only in the query, so a line built from url instead of shownUrl
    // would contain "pass=" and fail the last check of sourceLines.
    state.url = QStringLiteral("http://epg.test/guide.xml.gz?user=u&pass=p");
    state.shownUrl = QStringLiteral("http://epg.test/guide.xml.gz");
    state.error = std::move(error);
    state.loading = loading;
    state.bytes = bytes;
    state.programmes = programmes;
    state.partial = partial;
    // Reads state.error and not the parameter, which was moved from above. A source that is
    // loading or has failed keeps 0 here.
    state.fetchedAt = loading || !state.error.isEmpty() ? 0 : QDateTime::currentMSecsSinceEpoch();
    return state;
}

// Searches by objectName at any depth below the window's content item, as a plain QObject so that
// something that is not itself an item is found as well. No match gives null, and the callers read
// a property from the result at once, so the dialog must exist by then.
QObject *dialog(UiDriver &ui, const char *name)
{
    return ui.window()->contentItem()->findChild<QObject *>(QString::fromLatin1(name));
}

// Writes seconds since the epoch as fourteen UTC digits and an offset: 0 becomes "19700101000000
// +0000". The digits must be taken in UTC, since the offset is always written as zero.
QByteArray xmltvTime(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1()
        + " +0000";
}

QByteArray guideNow()
{
    // Both programmes began 600 s ago and end in 3000 s. This hour around the present keeps them
    // the current ones for as long as the test runs, which the nowNext check relies on.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QByteArray from = xmltvTime(now - 600);
    const QByteArray to = xmltvTime(now + 3000);
    return "<?xml version=\"1.0\"?>\n<tv>\n"
           "<channel id=\"one.test\"><display-name>Channel 1</display-name></channel>\n"
           "<channel id=\"two.test\"><display-name>Second Programme</display-name></channel>\n"
           "<programme start=\""
        + from + "\" stop=\"" + to
        + "\" channel=\"one.test\"><title>First Show</title></programme>\n<programme start=\"" + from + "\" stop=\""
        + to + "\" channel=\"two.test\"><title>Second Show</title></programme>\n</tv>\n";
}

// A scenario that goes straight to the home screen: the disclaimer is accepted and a playlist
// session is stored. Such a session has an address but leaves its last two fields empty.
Scenario playlist(int channels = 0)
{
    Scenario scenario { .channels = channels };
    scenario.disclaimerAccepted = true;
    scenario.storedSession = Session { QStringLiteral("playlist"),
        QStringLiteral("https://lists.example.com/family.m3u"), QString(), QString() };
    return scenario;
}

// Goes from the home screen to the open dialog with the address field focused. A failed check in
// here returns from this helper only, so the calling test would still run its next lines.
void openGuideSettings(UiDriver &ui)
{
    // The home gives its first tile the focus by itself; waiting for that keeps it from taking the
    // focus back after the settings tile was given it.
    QTRY_COMPARE(ui.focusedName(), "liveTile");
    ui.find(QStringLiteral("settingsTile"))->forceActiveFocus();
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QTRY_COMPARE(Navigation::instance().currentPage()->objectName(), "settingsScreen");
    QVERIFY(UiDriver::settled());
    ui.find("guideRow")->forceActiveFocus();
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QTRY_VERIFY(dialog(ui, "guideSettingsDialog")->property("opened").toBool());
    QTRY_COMPARE(ui.focusedName(), "guideAddressField");
}

// Sends one key click per character to whatever has the focus, so the caller must have focused the
// field. The text is added to what the field already holds. Characters outside Latin-1 would
// arrive as zero.
void type(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace

class TestGuideSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::QmlWarnings::install(); }
    // QtTest calls this after each test function and after each row of a table, so a warning is
    // reported against the case that raised it.
    void cleanup() { VESK_VERIFY_NO_QML_WARNINGS(); }

    // Start and end of the line are given apart, so that what lies between them, such as the age
    // of a finished read, need not be foretold.
    void sourceLines_data()
    {
        QTest::addColumn<GuideService::SourceState>("state");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("ends");
        QTest::newRow("failed") << source("the server answered 404", false, 0, 0)
                                << "The programme guide at http://epg.test/guide.xml.gz could not be read: "
                                << "the server answered 404";
        // Sizes count in decimal megabytes: 12,400,000 bytes are 12.4 MB.
        QTest::newRow("loading") << source({}, true, 12'400'000, 3210) << "Loading http://epg.test/guide.xml.gz ("
                                 << "12.4 MB, 3,210 programmes)";
        // One programme takes the singular, and a load that has received nothing yet still states
        // its size.
        QTest::newRow("one programme") << source({}, true, 0, 1) << "Loading"
                                       << "0 bytes, 1 programme)";
        // Every string ends with an empty one, so this row checks the start only.
        QTest::newRow("read") << source({}, false, 5, 1'250'000)
                              << "http://epg.test/guide.xml.gz · 1,250,000 programmes"
                              << "";
        QTest::newRow("partial") << source({}, false, 5, 7, true) << "http://epg.test/guide.xml.gz · 7 programmes"
                                 << " · partly read";
    }

    void sourceLines()
    {
        QFETCH(GuideService::SourceState, state);
        QFETCH(QString, starts);
        QFETCH(QString, ends);
        const QString line = settings::guideSourceLine(state);
        QVERIFY2(line.startsWith(starts), qPrintable(line));
        QVERIFY2(line.endsWith(ends), qPrintable(line));
        // The password in the address's query is never shown.
        QVERIFY(!line.contains("pass="));
    }

    void summaryAndChoices()
    {
        // Without a source the channel counts, here 0 of 10, are left out altogether.
        QCOMPARE(settings::guideSummary({}, 0, 10), "No guide addresses");
        QCOMPARE(settings::guideSummary({ source({}, false, 1, 1) }, 3, 4), "1 source · 3 of 4 channels");
        // Failed sources come first, then the loading note, then the total, in which both of them
        // are counted again: one failed and one loading make 2 sources.
        QCOMPARE(settings::guideSummary({ source("x", false, 0, 0), source({}, true, 1, 1) }, 0, 1200),
            "1 source could not be read · Loading… · 2 sources · 0 of 1,200 channels");

        const QList<TvGuide::Choice> choices { { "bbc1.uk", "BBC One" }, { "bbc2.uk", "BBC Two" }, { "itv.uk", "ITV" },
            { "one.test", "Channel One" } };
        // Reduces the choices to their ids, which keeps the expected lists short and in order.
        const auto ids = [](const QList<TvGuide::Choice> &list) {
            QStringList out;
            for (const TvGuide::Choice &choice : list)
                out.append(choice.id);
            return out;
        };
        QCOMPARE(
            ids(settings::filterChoices(choices, "", 10)), QStringList({ "bbc1.uk", "bbc2.uk", "itv.uk", "one.test" }));
        // Matches without regard to case, in the middle of a name as well: "BBC One" and "Channel
        // One".
        QCOMPARE(ids(settings::filterChoices(choices, "one", 10)), QStringList({ "bbc1.uk", "one.test" }));
        // Blanks around and between the words do not matter. "BBC One" has the first word but not
        // the second, so it is left out.
        QCOMPARE(ids(settings::filterChoices(choices, " bbc  TWO ", 10)), QStringList({ "bbc2.uk" }));
        // Three ids contain ".uk" and the limit of 2 keeps the first two in their order. No name
        // contains it, so the ids are searched too.
        QCOMPARE(ids(settings::filterChoices(choices, ".uk", 2)), QStringList({ "bbc1.uk", "bbc2.uk" }));
        QCOMPARE(ids(settings::filterChoices(choices, "nothing", 10)), QStringList());
    }

    void addressesByKeys()
    {
        UiDriver ui(playlist());
        openGuideSettings(ui);
        QCOMPARE(ui.text("guideRowValue"), "No guide addresses");

        // Not an address: nothing is added and the text stays for the user to mend.
        type(ui.window(), "epg.test/guide.xml");
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QCOMPARE(ui.state().sessionGuide().userUrls(), QStringList());
        QCOMPARE(ui.find("guideAddressField")->property("text").toString(), "epg.test/guide.xml");

        // type() adds to the text, so the refused address has to be cleared first.
        ui.find("guideAddressField")->setProperty("text", QString());
        type(ui.window(), "http://epg.test/guide.xml");
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QCOMPARE(ui.state().sessionGuide().userUrls(), QStringList { "http://epg.test/guide.xml" });
        QCOMPARE(ui.find("guideAddressField")->property("text").toString(), QString());
        QTRY_COMPARE(ui.text("guideRowValue"), "Read once the channels are in");

        // Down reaches the refresh button (no sources are open without a guide folder), Escape closes.
        QTest::keyClick(ui.window(), Qt::Key_Down);
        QTRY_COMPARE(ui.focusedName(), "guideRefreshButton");
        QTest::keyClick(ui.window(), Qt::Key_Up);
        QTRY_COMPARE(ui.focusedName(), "guideAddressField");
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog(ui, "guideSettingsDialog")->property("visible").toBool());
        QTRY_COMPARE(ui.focusedName(), "guideRow");

        // Removed through the guide and not by the dialog, which is closed: the row must follow
        // the guide's own changes.
        ui.state().sessionGuide().removeUserUrl("http://epg.test/guide.xml");
        QTRY_COMPARE(ui.text("guideRowValue"), "No guide addresses");
    }

    void unmatchedChannelMappedByKeys()
    {
        // The server and the folder are declared before the UI so that they are destroyed after
        // it.
        test::TestHttpServer server;
        server.on("GET", "/guide.xml", test::TestReply::text(guideNow(), "text/xml"));
        QTemporaryDir cache;
        UiDriver ui(playlist(3));
        // Set before the address is added, since sources are opened only with a guide folder.
        ui.state().setGuideFolder(cache.path());
        QVERIFY(ui.state().sessionGuide().addUserUrl(server.base() + "/guide.xml"));
        // The home screen may have loaded the channels before the guide had its folder: the guide is
        // told of them here, as AppState tells it after a load.
        ui.state().requestLoad(Kind::Live);
        // A catalogue stays loaded while it loads again, so both flags are needed to know that the
        // items are the final ones.
        QTRY_VERIFY(ui.state().live().loaded && !ui.state().live().loading);
        ui.state().sessionGuide().liveLoaded(ui.state().source(), ui.state().live().items);
        // Of the guide's two channels only one finds its playlist channel without help. Fetching
        // and reading take longer than an ordinary wait, hence the 20 s.
        QTRY_VERIFY_WITH_TIMEOUT(ui.state().guide()->coveredChannels() == 1, 20000);
        openGuideSettings(ui);
        QTRY_COMPARE(ui.text("guideRowValue"), "1 source · 1 of 3 channels");
        QVERIFY(ui.text("guideSource0").contains("2 programmes"));

        // Down: the source, the refresh button, then the unmatched channels; Enter lists the guide's.
        QTest::keyClick(ui.window(), Qt::Key_Down);
        QTRY_COMPARE(ui.focusedName(), "guideSource0");
        QTest::keyClick(ui.window(), Qt::Key_Down);
        QTRY_COMPARE(ui.focusedName(), "guideRefreshButton");
        QTest::keyClick(ui.window(), Qt::Key_Down);
        QTRY_COMPARE(ui.focusedName(), "guideUnmatched0");
        // Three channels less the covered one.
        QCOMPARE(ui.find("guideUnmatchedList")->property("count").toInt(), 2);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(ui.focusedName(), "guideChoiceFilter");
        // The guide's channels are all offered, including the one that is already matched.
        QCOMPARE(ui.find("guideChoiceList")->property("count").toInt(), 2);
        type(ui.window(), "second");
        QTRY_COMPARE(ui.find("guideChoiceList")->property("count").toInt(), 1);
        QTest::keyClick(ui.window(), Qt::Key_Down);
        QTRY_COMPARE(ui.focusedName(), "guideChoice0");
        QTest::keyClick(ui.window(), Qt::Key_Return);

        // The first channel is covered, so the first unmatched row was the second item of the
        // playlist.
        const qint64 second = ui.state().live().items.at(1)->id;
        QCOMPARE(ui.state().sessionGuide().mapping().value(second), "two.test");
        QTRY_COMPARE(ui.find("guideUnmatchedList")->property("count").toInt(), 1);
        // The mapped row has gone, and the focus must land on the row that moved up into its
        // place.
        QTRY_COMPARE(ui.focusedName(), "guideUnmatched0");
        QTRY_COMPARE(ui.text("guideRowValue"), "1 source · 2 of 3 channels");
        QCOMPARE(ui.state().guide()->nowNext(second, QDateTime::currentSecsSinceEpoch()).now->title, "Second Show");
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog(ui, "guideSettingsDialog")->property("visible").toBool());
    }
};

// The moc include below is needed because a class with Q_OBJECT is declared in this source file
// rather than in a header.
QTEST_MAIN(TestGuideSettings)
#include "tst_guidesettings.moc"
