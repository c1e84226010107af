#include "base/elements/BrandGlow.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace vesk::ui
{

namespace
{

constexpr int downscale = 4;

} // namespace

BrandGlow::BrandGlow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void BrandGlow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    setTextureSize(QSize(std::max(1, int(std::ceil(newGeometry.width() / downscale))),
        std::max(1, int(std::ceil(newGeometry.height() / downscale)))));
    update();
}

void BrandGlow::paint(QPainter *painter)
{
    if (width() <= 0 || height() <= 0)
        return;
    // In the item's coordinates: the painter is scaled to the texture.
    const QPointF centre(0.1 * width(), -0.05 * height());
    QRadialGradient glow(centre, 1.4 * std::min(width(), height()));
    glow.setSpread(QGradient::PadSpread);
    glow.setColorAt(0, QColor::fromRgba(0x381C6FA8));
    glow.setColorAt(1, QColor::fromRgba(0x0005061A));
    painter->fillRect(QRectF(0, 0, width(), height()), glow);
}

} // namespace vesk::ui
