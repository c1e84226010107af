/*
 * Draws a picture scaled to fit or to cover the item, clipped to rounded corners. Each setter
 * returns early on an unchanged value, otherwise stores it, emits its signal and asks for a
 * repaint; paint() then works from the stored image, radius and cover flag.
 */
#include "RoundedImage.h"

#include <QPainter>
#include <QPainterPath>

namespace vesk::ui
{

namespace
{

// "qrc:/a/b.png" and "file:///a/b.png" as QImage reads them.
QString localPath(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    // Any other scheme gives an empty path, so the image stays null and paint() draws nothing.
    return {};
}

} // namespace

RoundedImage::RoundedImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setMipmap(true);
}

void RoundedImage::setSource(const QUrl &source)
{
    if (_source == source)
        return;
    _source = source;
    _image = QImage(localPath(source));
    emit sourceChanged();
    update();
}

void RoundedImage::setRadius(double radius)
{
    if (qFuzzyCompare(_radius, radius))
        return;
    _radius = radius;
    emit radiusChanged();
    update();
}

void RoundedImage::setCover(bool cover)
{
    if (_cover == cover)
        return;
    _cover = cover;
    emit coverChanged();
    update();
}

void RoundedImage::paint(QPainter *painter)
{
    if (_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF box(0, 0, width(), height());
    QSizeF drawn = _image.size();
    // In a 100x100 box, a 200x100 image stays 200x100 when covering (centred at x = -50) and
    // becomes 100x50 when fitting.
    drawn.scale(box.size(), _cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF target(
        box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2, drawn.width(), drawn.height());

    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // When fitting, the intersection is the picture itself, so its own corners are rounded, not
    // those of the box.
    clip.addRoundedRect(box.intersected(target), _radius, _radius);
    painter->setClipPath(clip);
    painter->drawImage(target, _image);
}

} // namespace vesk::ui
