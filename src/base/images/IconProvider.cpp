#include "base/images/IconProvider.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace vesk::ui
{

namespace
{

constexpr int defaultSize = 24;

QString svgPath(const QString &name)
{
    return QStringLiteral(":/vesk/assets/svg/") + name + QStringLiteral(".svg");
}

// A name is a plain file name: letters, digits, '-' and '_', so an id can never reach outside the folder.
bool isIconName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return pattern.match(name).hasMatch();
}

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
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? id : id.left(slash);
    const QColor color = slash < 0 ? QColor(Qt::white) : colorFromHex(id.mid(slash + 1));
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
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!isIconName(name) || !QFile::exists(svgPath(name)))
        return image;
    QSvgRenderer renderer(svgPath(name));
    if (!renderer.isValid())
        return image;

    QSizeF drawn = renderer.defaultSize();
    drawn.scale(size, Qt::KeepAspectRatio);
    const QRectF bounds(
        (size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2, drawn.width(), drawn.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, bounds);
    // Every painted pixel keeps its coverage and takes the one colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

} // namespace vesk::ui
