// The shared view elements inside the running application: triggering focus cards by key and mouse,
// the pointer, autofocus, the highlight scale, centring a focused card in its list, going back with
// Escape, and pictures through the network image cache.

#include "QmlWarnings.h"
#include "TestHttpServer.h"
#include "UiDriver.h"
#include "base/navigation/Navigation.h"

#include <QBuffer>
#include <QCursor>
#include <QImage>
#include <QTest>

using namespace vesk;
using vesk::preview::Scenario;
using vesk::test::TestHttpServer;
using vesk::test::TestReply;
using vesk::test::UiDriver;

namespace
{

// The home screen, with pages opened above it.
Scenario signedIn()
{
    return Scenario { .disclaimerAccepted = true,
        .storedSession = Session { QStringLiteral("xtream"), QStringLiteral("http://tv.example.com"),
            QStringLiteral("viewer"), QStringLiteral("secret") } };
}

QByteArray png()
{
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(QColor(30, 140, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void trigger_data();
    void trigger();
    void cardWithoutActions();
    void hoverLooksLighterThanFocus();
    void arrowsMoveTheFocus();
    void autofocusOnlyWhenNothingHoldsFocus();
    void highlightGrowsTheButton();
    void focusedCardIsCentred();
    void escapeGoesBackFromAnywhere();
    void focusComesBackAfterBack();
    void focusComesBackToTheOpeningCard();
    void qmlWarningsAreCaught();
    void notWebAddressesAreNeverRequested_data();
    void notWebAddressesAreNeverRequested();
    void pictureFetchedOnce();
    void endlessPictureKeepsThePlaceholder();

private:
    std::unique_ptr<UiDriver> m_ui;
};

void TestWidgets::initTestCase()
{
    test::QmlWarnings::install();
}

void TestWidgets::init()
{
    m_ui = std::make_unique<UiDriver>(signedIn());
    QTRY_COMPARE(m_ui->rootScreen(), "homeScreen");
}

void TestWidgets::cleanup()
{
    m_ui.reset();
    VESK_VERIFY_NO_QML_WARNINGS();
}

void TestWidgets::trigger_data()
{
    QTest::addColumn<int>("key"); // 0: a mouse click
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("taps");
    QTest::addColumn<int>("secondaryTaps");
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << Qt::NoButton << 1 << 0;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << Qt::NoButton
                                  << 1 << 0;
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << Qt::NoButton << 1 << 0;
    QTest::newRow("other key") << int(Qt::Key_A) << Qt::KeyboardModifiers() << Qt::NoButton << 0 << 0;
    QTest::newRow("click") << 0 << Qt::KeyboardModifiers() << Qt::LeftButton << 1 << 0;
    QTest::newRow("right click: only the secondary action")
        << 0 << Qt::KeyboardModifiers() << Qt::RightButton << 0 << 1;
}

void TestWidgets::trigger()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, taps);
    QFETCH(int, secondaryTaps);

    QQuickItem *page = m_ui->pushPage(QStringLiteral("CardPage"));
    QTRY_COMPARE(m_ui->focusedName(), "card");
    if (key != 0)
        QTest::keyClick(m_ui->window(), Qt::Key(key), modifiers);
    else
        m_ui->click(m_ui->find("card"), button);
    QCOMPARE(page->property("taps").toInt(), taps);
    QCOMPARE(page->property("secondaryTaps").toInt(), secondaryTaps);
    // Triggering leaves the focus where it was.
    QCOMPARE(m_ui->focusedName(), "card");
}

// The card under the mouse shows the light hover sign, not the focus highlight, which stays with the
// focused card.
void TestWidgets::hoverLooksLighterThanFocus()
{
    m_ui->pushPage(QStringLiteral("CardPage"));
    QQuickItem *plain = m_ui->find("plain");
    QQuickItem *card = m_ui->find("card");
    QTRY_COMPARE(m_ui->focusedName(), "card");
    const auto sign = [](QQuickItem *item) { return item->findChild<QQuickItem *>(QStringLiteral("hoverSign")); };
    QTest::mouseMove(m_ui->window(), plain->mapToScene(QPointF(10, 10)).toPoint());
    QTRY_VERIFY(plain->property("hovered").toBool());
    QVERIFY(!plain->property("highlighted").toBool());
    QVERIFY(sign(plain)->isVisible());
    QCOMPARE(plain->scale(), 1.0);
    QVERIFY(card->property("highlighted").toBool());
    QVERIFY(!sign(card)->isVisible());
    // The focused card under the mouse shows only its focus highlight.
    QTest::mouseMove(m_ui->window(), card->mapToScene(QPointF(10, 10)).toPoint());
    QTRY_VERIFY(card->property("hovered").toBool());
    QVERIFY(!sign(card)->isVisible());
    QVERIFY(!plain->property("hovered").toBool());
}

void TestWidgets::cardWithoutActions()
{
    m_ui->pushPage(QStringLiteral("CardPage"));
    QQuickItem *plain = m_ui->find("plain");
    QQuickItem *card = m_ui->find("card");
    QTRY_COMPARE(m_ui->focusedName(), "card");

    // Focusable like any other card: Tab reaches it and Enter and clicks do nothing there.
    QTest::keyClick(m_ui->window(), Qt::Key_Tab);
    QCOMPARE(m_ui->focusedName(), "plain");
    QVERIFY(plain->property("highlighted").toBool());
    QTest::keyClick(m_ui->window(), Qt::Key_Return);
    m_ui->click(plain);
    m_ui->click(plain, Qt::RightButton);

    // The hand only over a card that does something.
    QTest::mouseMove(m_ui->window(), plain->mapToScene(QPointF(100, 60)).toPoint());
    QTRY_VERIFY(plain->property("hovered").toBool());
    QCOMPARE(plain->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(m_ui->window(), card->mapToScene(QPointF(100, 60)).toPoint());
    QTRY_VERIFY(card->property("hovered").toBool());
    QVERIFY(!plain->property("hovered").toBool());
    QCOMPARE(card->cursor().shape(), Qt::PointingHandCursor);
}

void TestWidgets::arrowsMoveTheFocus()
{
    m_ui->pushPage(QStringLiteral("GridPage"));
    QTRY_COMPARE(m_ui->focusedName(), "a");
    const auto press = [this](Qt::Key key) {
        QTest::keyClick(m_ui->window(), key);
        return m_ui->focusedName();
    };
    QCOMPARE(press(Qt::Key_Left), "a"); // nothing further left
    QCOMPARE(press(Qt::Key_Up), "a");
    QCOMPARE(press(Qt::Key_Right), "b");
    QCOMPARE(press(Qt::Key_Down), "wide");
    QCOMPARE(press(Qt::Key_Down), "field");
    m_ui->find("a")->forceActiveFocus();
    QCOMPARE(press(Qt::Key_Down), "wide");
    QCOMPARE(press(Qt::Key_Up), "a"); // both above are in line: the one nearer across wins
}

void TestWidgets::autofocusOnlyWhenNothingHoldsFocus()
{
    m_ui->pushPage(QStringLiteral("FieldFirstPage"));
    QTRY_COMPARE(m_ui->focusedName(), "field");
    QTest::qWait(50);
    QCOMPARE(m_ui->focusedName(), "field");

    m_ui->pushPage(QStringLiteral("AutofocusPage"));
    QTRY_COMPARE(m_ui->focusedName(), "first");
}

void TestWidgets::highlightGrowsTheButton()
{
    m_ui->pushPage(QStringLiteral("ButtonsPage"));
    QQuickItem *one = m_ui->find("one");
    QQuickItem *two = m_ui->find("two");
    QTRY_COMPARE(one->scale(), 1.05);
    QCOMPARE(two->scale(), 1.0);
    QTest::keyClick(m_ui->window(), Qt::Key_Tab);
    QTRY_COMPARE(two->scale(), 1.05);
    QTRY_COMPARE(one->scale(), 1.0);
}

void TestWidgets::focusedCardIsCentred()
{
    QQuickItem *page = m_ui->pushPage(QStringLiteral("ListPage"));
    QVERIFY(page);
    QQuickItem *list = m_ui->find("list");
    QTRY_VERIFY(m_ui->find("row15"));

    m_ui->find("row15")->forceActiveFocus();
    // 15 rows of 100 above it, centred in a view of 400: 1500 + 50 - 200.
    QTRY_COMPARE(list->property("contentY").toDouble(), 1350.0);

    // The last row cannot go past the end of the list.
    m_ui->find("row29")->forceActiveFocus();
    QTRY_COMPARE(list->property("contentY").toDouble(), 2600.0);

    // Back up with the keyboard: each row arrives in the middle.
    m_ui->find("row10")->forceActiveFocus();
    QTRY_COMPARE(list->property("contentY").toDouble(), 850.0);
}

void TestWidgets::escapeGoesBackFromAnywhere()
{
    m_ui->pushPage(QStringLiteral("FieldPage"));
    QTRY_COMPARE(m_ui->depth(), 2);
    QTRY_COMPARE(m_ui->focusedName(), "field");
    m_ui->type("abc");
    QTest::keyClick(m_ui->window(), Qt::Key_Escape);
    QTRY_COMPARE(m_ui->depth(), 1);

    // A page whose controls never took the focus: its own focus point hears Escape.
    m_ui->pushPage(QStringLiteral("BarePage"), { { QStringLiteral("objectName"), QStringLiteral("bare") } });
    QTRY_COMPARE(m_ui->depth(), 2);
    QTRY_COMPARE(m_ui->focusedName(), "bare");
    QTest::keyClick(m_ui->window(), Qt::Key_Back);
    QTRY_COMPARE(m_ui->depth(), 1);
}

void TestWidgets::focusComesBackAfterBack()
{
    m_ui->pushPage(QStringLiteral("GridPage"));
    QTRY_COMPARE(m_ui->focusedName(), "a");
    QTest::keyClick(m_ui->window(), Qt::Key_Right);
    QCOMPARE(m_ui->focusedName(), "b");
    m_ui->pushPage(QStringLiteral("CardPage"));
    QTRY_COMPARE(m_ui->focusedName(), "card");
    QTest::keyClick(m_ui->window(), Qt::Key_Escape);
    // The element that opened the page has the focus again, so the keyboard goes on from there.
    QTRY_COMPARE(m_ui->focusedName(), "b");
}

// A page opened from a card and closed again: the card has the focus, and the arrows and Enter go on
// from it at once.
void TestWidgets::focusComesBackToTheOpeningCard()
{
    QQuickItem *grid = m_ui->pushPage(
        QStringLiteral("GridPage"), { { QStringLiteral("opens"), UiDriver::pageUrl(QStringLiteral("CardPage")) } });
    QTRY_COMPARE(m_ui->focusedName(), "a");
    QTest::keyClick(m_ui->window(), Qt::Key_Right);
    QCOMPARE(m_ui->focusedName(), "b");
    QTest::keyClick(m_ui->window(), Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QCOMPARE(m_ui->depth(), 3);
    QTRY_COMPARE(m_ui->focusedName(), "card");
    m_ui->pushPage(QStringLiteral("BarePage"));
    QCOMPARE(m_ui->depth(), 4);

    QTest::keyClick(m_ui->window(), Qt::Key_Escape);
    QTRY_COMPARE(m_ui->focusedName(), "card");
    QTest::keyClick(m_ui->window(), Qt::Key_Escape);
    QTRY_COMPARE(m_ui->focusedName(), "b");
    QCOMPARE(m_ui->depth(), 2);
    QVERIFY(UiDriver::settled());
    QTest::keyClick(m_ui->window(), Qt::Key_Down);
    QCOMPARE(m_ui->focusedName(), "wide");
    const int taps = grid->property("taps").toInt();
    QTest::keyClick(m_ui->window(), Qt::Key_Return);
    QCOMPARE(grid->property("taps").toInt(), taps + 1);
}

// The guard that fails every UI test on a QML warning sees what a broken page prints.
void TestWidgets::qmlWarningsAreCaught()
{
    QVERIFY(test::QmlWarnings::take().isEmpty());
    m_ui->pushPage(QStringLiteral("BrokenPage"));
    const QStringList warnings = test::QmlWarnings::take();
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("BrokenPage.qml")), qPrintable(warnings.first()));
    QVERIFY2(warnings.first().contains(QStringLiteral("TypeError")), qPrintable(warnings.first()));
}

void TestWidgets::notWebAddressesAreNeverRequested_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::newRow("empty") << "";
    QTest::newRow("scheme in capitals") << "HTTP://";
    QTest::newRow("ftp") << "ftp://";
}

void TestWidgets::notWebAddressesAreNeverRequested()
{
    QFETCH(QString, prefix);
    TestHttpServer server;
    server.on("*", "/p.png", TestReply::file(png(), "image/png"));
    const QString url = prefix.isEmpty() ? QString() : prefix + server.url("/p.png").toString().mid(7);
    QQuickItem *page = m_ui->pushPage(QStringLiteral("ImagePage"), { { QStringLiteral("address"), url } });
    QQuickItem *image = page->property("image").value<QQuickItem *>();
    QTest::qWait(300);
    QVERIFY(!image->property("loaded").toBool());
    QCOMPARE(server.requests().size(), 0);
}

void TestWidgets::pictureFetchedOnce()
{
    TestHttpServer server;
    server.on("GET", "/p.png", TestReply::file(png(), "image/png"));
    const QString url = server.url("/p.png").toString();
    const QVariantMap page { { QStringLiteral("address"), url } };

    QQuickItem *first = m_ui->pushPage(QStringLiteral("ImagePage"), page)->property("image").value<QQuickItem *>();
    QTRY_VERIFY(first->property("loaded").toBool());
    QCOMPARE(server.requests().size(), 1);

    // A new element for the same address, after the first is gone.
    QTest::keyClick(m_ui->window(), Qt::Key_Escape);
    QTRY_COMPARE(m_ui->depth(), 1);
    QQuickItem *second = m_ui->pushPage(QStringLiteral("ImagePage"), page)->property("image").value<QQuickItem *>();
    QTRY_VERIFY(second->property("loaded").toBool());
    QCOMPARE(server.requests().size(), 1);

    // The next run of the app takes it from the disk cache.
    const QString cache = m_ui->folder() + QStringLiteral("/pictures");
    UiDriver nextRun(signedIn(), cache);
    QTRY_COMPARE(nextRun.rootScreen(), "homeScreen");
    QQuickItem *third = nextRun.pushPage(QStringLiteral("ImagePage"), page)->property("image").value<QQuickItem *>();
    QTRY_VERIFY(third->property("loaded").toBool());
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().header("User-Agent"), "VeskTV-Windows/1.0");
}

// A logo address that points at a stream (a body that never ends) is given up at the picture's cap.
void TestWidgets::endlessPictureKeepsThePlaceholder()
{
    TestHttpServer server;
    server.on("GET", "/logo.png", TestReply::endlessBody(png(), "image/png"));
    const QVariantMap page { { QStringLiteral("address"), server.url("/logo.png").toString() } };
    QQuickItem *image = m_ui->pushPage(QStringLiteral("ImagePage"), page)->property("image").value<QQuickItem *>();
    QTRY_COMPARE(server.requests().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 0, 15000);
    QVERIFY(!image->property("loaded").toBool());
    // Qt's image element says so for every picture that fails, this one included.
    QStringList warnings;
    QTRY_VERIFY((warnings += test::QmlWarnings::take(), !warnings.isEmpty()));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("Operation canceled")), qPrintable(warnings.first()));
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
