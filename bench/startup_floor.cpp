// The floor under Vesk TV's start-up on this machine: the least a Qt Quick window takes to its first
// frame, showing what any start screen shows: a full-window rectangle and a line of text. Prints the time
// of its first frame in the start-up trace's format, so scripts/startup-time measures it as it measures
// the app:  scripts/startup-time --program build/release/bench/startup_floor
#include <QDateTime>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>
#include <utility>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { color: \"#05061A\"\n"
                      "Text { anchors.centerIn: parent; color: \"grey\"; font.pixelSize: 15; text: \"Starting\" } }\n",
        {});
    QQuickWindow window;
    auto *root = qobject_cast<QQuickItem *>(component.create());
    if (!root)
        return 1;
    root->setParentItem(window.contentItem());
    root->setSize(QSizeF(1360, 820));
    bool shown = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&shown] {
        if (std::exchange(shown, true))
            return;
        std::fprintf(stderr, "startup trace: first frame (wall clock %.6f s)\n",
            double(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
    });
    window.resize(1360, 820);
    window.show();
    return app.exec();
}
