#pragma once
// A local picture (an asset) drawn into its box with rounded corners, scaled to cover the box and cut to
// it, or kept whole inside it. Painted once per size, without a shader, so it looks the same under every
// scene-graph back end. Only the part of the file in the box is decoded, at the size it is drawn (a
// 512-pixel logo shown at 52 keeps 52 pixels, not 512), or at the file's own size when that is smaller.

#include <QImage>
#include <QQuickPaintedItem>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <memory>

namespace vesk::ui
{

class RoundedImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool cover READ cover WRITE setCover NOTIFY coverChanged)

public:
    explicit RoundedImage(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool cover() const { return m_cover; }
    void setCover(bool cover);

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void radiusChanged();
    void coverChanged();

private:
    QUrl m_source;
    QString m_path;
    QSize m_fileSize; // as the file tells it; empty when it cannot be read
    // Shared with every other item that draws the same file at the same size.
    std::shared_ptr<const QImage> m_image;
    QSize m_imageSize; // the file scaled to this, then cut to m_imageClip
    QRect m_imageClip;
    double m_radius = 0;
    bool m_cover = true;
};

} // namespace vesk::ui
