// The main window appears with its first frame: on X11 it stays transparent (kept off the screen by a
// compositing window manager) until that frame has been swapped, and is revealed anyway when no frame
// comes in time.

#include "host/desktop/FirstFrameReveal.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

using namespace std::chrono_literals;

// CTest's SKIP_RETURN_CODE for this program (tests/host/CMakeLists.txt).
constexpr int skipExitCode = 77;

class tst_FirstFrameReveal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void transparentUntilTheFirstFrame();
    void revealedWithoutAFrameAfterTheLimit();
};

void tst_FirstFrameReveal::initTestCase()
{
    // The transparency is a property for the X11 compositor; the test runs on a virtual X server.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void tst_FirstFrameReveal::transparentUntilTheFirstFrame()
{
    QQuickWindow window;
    window.resize(160, 120);
    vesk::host::revealWithFirstFrame(&window, 1h);
    QCOMPARE(window.opacity(), 0.0);
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    window.show();
    QCOMPARE(window.opacity(), 0.0);
    QVERIFY(swapped.wait());
    QTRY_COMPARE(window.opacity(), 1.0);
}

void tst_FirstFrameReveal::revealedWithoutAFrameAfterTheLimit()
{
    // Never shown, so no frame comes.
    QQuickWindow window;
    vesk::host::revealWithFirstFrame(&window, 50ms);
    QCOMPARE(window.opacity(), 0.0);
    QTRY_COMPARE(window.opacity(), 1.0);
}

// The test needs an X server; without one (a build folder's ctest with no display) it is skipped, not
// aborted by the xcb platform plug-in.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("SKIP: no X display (DISPLAY is not set); run it under Xvfb, as scripts/test does");
        return skipExitCode;
    }
    QGuiApplication app(argc, argv);
    tst_FirstFrameReveal test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_firstframereveal.moc"
