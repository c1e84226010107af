#pragma once
// The main window as the entry point sets it up before showing it.

#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QQuickWindow;

namespace vesk::ui
{

struct WindowOptions {
    QSize size { 1360, 820 };
    QSize minimumSize { 1000, 640 };
    QColor background { QColor::fromRgba(0xFF05061A) };
    QString title { QStringLiteral("Vesk TV") };
};

// The top-left corner that centres a window of `size` in `available` (the screen's free area).
QPoint centredOrigin(const QRect &available, const QSize &size);

// Where the window opens on a screen whose free area is `available`: the wanted size, no larger than
// that area (less the frame around the window), centred in it; and the minimum size, no larger than
// the size the window opens with.
struct WindowPlacement {
    QRect geometry;
    QSize minimumSize;
};
WindowPlacement placeWindow(const QRect &available, const WindowOptions &options, const QMargins &frame = {});

// In this order: leaves full-screen, maximised and minimised states; sets the size (placeWindow);
// centres the window on its screen; sets the minimum size, the background colour and the title.
void applyWindowOptions(QQuickWindow *window, const WindowOptions &options = {});

// The frame a window manager puts around the window is known only once the window shows: when the
// window with its frame then reaches beyond the screen's free area (a title bar above the top edge),
// it is placed again with the frame counted. Once, on the first frame the window shows.
void keepFrameOnScreen(QQuickWindow *window, const WindowOptions &options = {});

} // namespace vesk::ui
