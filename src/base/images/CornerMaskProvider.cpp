/*
 * Turns an image id into a filled picture with a rounded hole. requestImage reads the id
 * leniently, bringing missing or unreadable parts to usable values, and render does the drawing
 * from its arguments alone.
 */
#include "base/images/CornerMaskProvider.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace vesk::ui
{

namespace
{

constexpr int largestBox = 4096;

} // namespace

CornerMaskProvider::CornerMaskProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage CornerMaskProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // value() gives an empty string past the end, so a short id ends up with radius 0 and a box of
    // 1 by 1.
    const QStringList parts = id.split(QLatin1Char('/'));
    QColor color(parts.value(0).isEmpty() ? QString() : QLatin1Char('#') + parts.value(0));
    if (!color.isValid())
        color = Qt::transparent;
    const double cornerRadius = std::clamp(parts.value(1).toDouble(), 0.0, 256.0);
    const QSize box(
        std::clamp(parts.value(2).toInt(), 1, largestBox), std::clamp(parts.value(3).toInt(), 1, largestBox));
    // The engine asks for the picture in device pixels when the screen has more than one per logical pixel.
    const double scale
        = requestedSize.width() > 0 ? std::clamp(double(requestedSize.width()) / box.width(), 1.0, 4.0) : 1.0;
    // A requested width of 600 for a box 300 wide gives scale 2; a request narrower than the box
    // still draws at scale 1.
    const QImage image = render(color, cornerRadius, box, scale);
    if (size)
        *size = image.size();
    return image;
}

QImage CornerMaskProvider::render(const QColor &color, double cornerRadius, QSize box, double scale)
{
    // Rounded up so a fractional edge keeps its pixel: 101 at scale 1.5 needs 152.
    const int width = int(std::ceil(box.width() * scale));
    const int height = int(std::ceil(box.height() * scale));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // This mode removes the fill in proportion to the coverage drawn, so black serves only as
        // an opaque brush and the corner edges stay smooth.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        QPainterPath path;
        path.addRoundedRect(
            QRectF(0, 0, box.width() * scale, box.height() * scale), cornerRadius * scale, cornerRadius * scale);
        painter.fillPath(path, Qt::black);
    }
    // Set after painting: set earlier, it would make the painter scale the already scaled
    // coordinates again.
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace vesk::ui
