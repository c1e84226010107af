/*
 * Serves tinted icons from ids made of a name and an optional colour. requestImage splits the id
 * and settles the size, then render checks the name, fetches the shape from iconPicture and
 * recolours it.
 */
#include "base/images/IconProvider.h"

#include "base/images/IconPicture.h"

#include <QPainter>
#include <QRegularExpression>

namespace vesk::ui
{

namespace
{

constexpr int defaultSize = 24;

// A name is a plain file name: letters, digits, '-' and '_', so an id can never reach outside the folder.
bool isIconName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return pattern.match(name).hasMatch();
}

// Eight digits carry the alpha first; text that is no colour gives white, so the icon still shows.
QColor colorFromHex(const QString &hex)
{
    const QColor color(QLatin1Char('#') + hex);
    return color.isValid() ? color : QColor(Qt::white);
}

} // namespace

IconProvider::IconProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage IconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // Without a slash the whole id is the name and the tint is white; "play/FF0000" gives the icon
    // "play" in red.
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? id : id.left(slash);
    const QColor color = slash < 0 ? QColor(Qt::white) : colorFromHex(id.mid(slash + 1));
    // A side of zero or less counts as not given: 32 by 0 becomes 32 by 32, and with neither side
    // the default applies.
    QSize target = requestedSize;
    if (target.width() <= 0 && target.height() <= 0)
        target = QSize(defaultSize, defaultSize);
    else if (target.width() <= 0)
        target.setWidth(target.height());
    else if (target.height() <= 0)
        target.setHeight(target.width());
    const QImage image = render(name, color, target);
    if (size)
        *size = image.size();
    return image;
}

QImage IconProvider::render(const QString &name, const QColor &color, QSize size)
{
    // Checked before iconPicture builds a resource path from the name; a refused name gives a
    // transparent picture of the full size.
    if (!isIconName(name)) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }
    QImage image = iconPicture(name, size);
    // Every painted pixel keeps its coverage and takes the one colour.
    QPainter painter(&image);
    // SourceIn multiplies the colour by the alpha already there, so a half-covered edge pixel
    // stays half covered and empty ones stay empty.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

} // namespace vesk::ui
