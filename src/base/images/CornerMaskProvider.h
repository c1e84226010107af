#pragma once
// Rounded corners for cards without a shader or an offscreen layer per card:
// "image://vcorners/AARRGGBB/RADIUS/WIDTH/HEIGHT" is a WIDTH by HEIGHT picture that is transparent inside
// a box with corner radius RADIUS and filled with the colour outside it. Laid over a card's content, in the
// colour of the page behind the card, it cuts the content to the rounded shape. One image per colour and
// size, cached by the engine like any picture and shared by every card of that size.

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>

namespace vesk::ui
{

class CornerMaskProvider : public QQuickImageProvider
{
public:
    static constexpr const char *providerId = "vcorners";

    CornerMaskProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The mask of a box of `box` logical pixels, drawn at `scale` device pixels per logical pixel.
    static QImage render(const QColor &color, double cornerRadius, QSize box, double scale = 1);
};

} // namespace vesk::ui
