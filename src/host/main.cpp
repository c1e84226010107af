// The VeskTV program: creates the window and runs the application until it is closed.

#include <QGuiApplication>
#include <QQuickWindow>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickWindow window;
    window.setTitle(QStringLiteral("Vesk TV"));
    window.setColor(QColor(0xFF05061A));
    window.resize(1280, 720);
    window.show();
    return app.exec();
}
