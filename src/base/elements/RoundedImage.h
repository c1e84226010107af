#pragma once
// A local picture (an asset) drawn into its box with rounded corners, scaled to cover the box and cut to
// it, or kept whole inside it. Painted once per size, without a shader, so it looks the same under every
// scene-graph back end.

#include <QImage>
#include <QQuickPaintedItem>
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
    // Shared with every other item that draws the same file.
    std::shared_ptr<const QImage> m_image;
    double m_radius = 0;
    bool m_cover = true;
};

} // namespace vesk::ui
