#include "base/elements/RoundedImage.h"

#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <algorithm>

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
    return {};
}

// The part `clip` of the file at `path` scaled to `size`, decoded once for all the items that draw it so
// (the home screen draws its tile pattern on every tile); the copy goes with the last of them. Items
// paint on the render thread.
std::shared_ptr<const QImage> decoded(const QString &path, QSize size, QRect clip)
{
    static QMutex guard;
    static QHash<QString, std::weak_ptr<const QImage>> kept;
    const QString key = QStringLiteral("%1|%2x%3|%4,%5,%6x%7")
                            .arg(path)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(clip.x())
                            .arg(clip.y())
                            .arg(clip.width())
                            .arg(clip.height());
    const QMutexLocker lock(&guard);
    if (const auto it = kept.constFind(key); it != kept.cend()) {
        if (auto image = it->lock())
            return image;
    }
    kept.removeIf([](const auto &entry) { return entry.value().expired(); });
    QImageReader reader(path);
    reader.setScaledSize(size);
    reader.setScaledClipRect(clip);
    auto image = std::make_shared<const QImage>(reader.read());
    kept.insert(key, image);
    return image;
}

} // namespace

RoundedImage::RoundedImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // No mipmaps: the texture is drawn at its own size or larger (a focused card grows), and on a
    // software renderer mipmapped sampling is a shader of its own that the first frame waits for.
}

void RoundedImage::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    m_path = localPath(source);
    m_fileSize = m_path.isEmpty() ? QSize() : QImageReader(m_path).size();
    m_image.reset();
    emit sourceChanged();
    update();
}

void RoundedImage::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void RoundedImage::setCover(bool cover)
{
    if (m_cover == cover)
        return;
    m_cover = cover;
    emit coverChanged();
    update();
}

void RoundedImage::paint(QPainter *painter)
{
    if (m_fileSize.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const QRectF box(0, 0, width(), height());
    QSizeF drawn = m_fileSize;
    drawn.scale(box.size(), m_cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF target(
        box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2, drawn.width(), drawn.height());
    const QRectF shown = box.intersected(target);

    // Only the part in the box, in the device pixels it covers (never more than the file has).
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const qreal scale = std::min(ratio, m_fileSize.width() / drawn.width());
    const QSize size(qRound(drawn.width() * scale), qRound(drawn.height() * scale));
    const QRect clip = QRectF((shown.topLeft() - target.topLeft()) * scale, shown.size() * scale)
                           .toAlignedRect()
                           .intersected(QRect(QPoint(0, 0), size));
    if (!m_image || m_imageSize != size || m_imageClip != clip) {
        m_image = decoded(m_path, size, clip);
        m_imageSize = size;
        m_imageClip = clip;
    }
    if (m_image->isNull())
        return;

    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath rounded;
    rounded.addRoundedRect(shown, m_radius, m_radius);
    painter->setClipPath(rounded);
    painter->drawImage(
        QRectF(target.topLeft() + QPointF(clip.topLeft()) / scale, QSizeF(clip.size()) / scale), *m_image);
}

} // namespace vesk::ui
