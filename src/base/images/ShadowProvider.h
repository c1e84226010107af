#pragma once
// Soft drop shadows and glows without a shader or an offscreen layer per card:
// "image://vshadow/AARRGGBB/BLUR/RADIUS/WIDTH/HEIGHT" is the shadow of a WIDTH by HEIGHT box with corner
// radius RADIUS, blurred by BLUR, with shadowMargin(BLUR) of room on every side. One image per look and
// size, cached by the engine like any picture.

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>

namespace vesk::ui
{

class ShadowProvider : public QQuickImageProvider
{
public:
    static constexpr const char *providerId = "vshadow";

    ShadowProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // How far the shadow of a blur radius reaches beyond the box that casts it.
    static int shadowMargin(double blurRadius);
    // The device pixels per logical pixel a shadow is drawn with on a screen of `screenScale`: half of
    // them for a wide blur, which the view scales up smoothly.
    static double drawingScale(double blurRadius, double screenScale);
    // The shadow of a box of `box` logical pixels, drawn at `scale` device pixels per logical pixel:
    // a Gaussian blur (sigma from the blur radius as design tools give it) of the rounded box in colour.
    static QImage render(const QColor &color, double blurRadius, double cornerRadius, QSize box, double scale = 1);
};

} // namespace vesk::ui
