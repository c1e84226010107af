#pragma once
// The brand background: the page colour with a faint blue glow from above the top-left part of the area,
// a radial gradient fading out towards its far side. Drawn as one opaque mesh whose corners carry the
// gradient's colours over the page colour, so it needs only the plain colour shader that every filled
// rectangle uses: a texture or a gradient shape would make a software renderer build a pipeline of its
// own before the start screen's first frame. A gradient this soft shows no sign of the mesh.

#include <QColor>
#include <QQuickItem>
#include <QVector>

namespace vesk::ui
{

class BrandGlow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The page colour the glow fades into.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit BrandGlow(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

signals:
    void colorChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QColor m_color = Qt::black;
    bool m_meshDirty = true;
};

} // namespace vesk::ui
