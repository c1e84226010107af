#include "base/elements/RoundedImage.h"

#include <QHash>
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
    return {};
}

// The file at `path` decoded once for all the items that draw it (the home screen draws its tile
// pattern, 2.5 MB decoded, on every tile); the copy goes with the last of them. UI thread only.
std::shared_ptr<const QImage> decoded(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    static QHash<QString, std::weak_ptr<const QImage>> kept;
    if (const auto it = kept.constFind(path); it != kept.cend()) {
        if (auto image = it->lock())
            return image;
    }
    kept.removeIf([](const auto &entry) { return entry.value().expired(); });
    auto image = std::make_shared<const QImage>(path);
    kept.insert(path, image);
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
    m_image = decoded(localPath(source));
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
    if (!m_image || m_image->isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF box(0, 0, width(), height());
    QSizeF drawn = m_image->size();
    drawn.scale(box.size(), m_cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF target(
        box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2, drawn.width(), drawn.height());

    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(box.intersected(target), m_radius, m_radius);
    painter->setClipPath(clip);
    painter->drawImage(target, *m_image);
}

} // namespace vesk::ui
