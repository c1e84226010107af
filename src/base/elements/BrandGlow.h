#pragma once
// The faint blue glow of the brand background: a radial gradient from above the top-left part of the
// area, fading out towards its far side. It is painted at a quarter of the item's size and scaled up when
// drawn, which a gradient this soft shows no sign of. Drawn as a texture, it needs only the shaders that
// every screen's first frame needs anyway; a gradient shape would make a software renderer compile a
// shader of its own before the start screen's first frame.

#include <QQuickPaintedItem>

namespace vesk::ui
{

class BrandGlow : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit BrandGlow(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
};

} // namespace vesk::ui
