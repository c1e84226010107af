/*
 * Draws an icon straight from its SVG resource onto a transparent square, which is returned as it
 * is when the file is missing or cannot be parsed.
 */
#include "base/images/IconPicture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace vesk::ui
{

QImage iconPicture(const QString &name, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QString path = QStringLiteral(":/vesk/assets/svg/") + name + QStringLiteral(".svg");
    if (!QFile::exists(path))
        return image;
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return image;

    // A 24 by 12 drawing in a 48 by 48 square grows to 48 by 24 and starts 12 pixels down.
    QSizeF drawn = renderer.defaultSize();
    drawn.scale(size, Qt::KeepAspectRatio);
    const QRectF bounds(
        (size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2, drawn.width(), drawn.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, bounds);
    return image;
}

} // namespace vesk::ui
