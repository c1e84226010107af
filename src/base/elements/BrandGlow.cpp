#include "base/elements/BrandGlow.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <algorithm>
#include <cmath>
#include <utility>

namespace vesk::ui
{

namespace
{

// The mesh's cells are about this large (logical pixels); their count is bounded so that the indices
// fit in 16 bits on any screen.
constexpr double cellSize = 32;
constexpr int maxCells = 120;

int cellsAlong(double length)
{
    return std::clamp(int(std::ceil(length / cellSize)), 1, maxCells);
}

// The glow over `base` at each corner of a columns × rows grid over the area: pixel (i, j) of the
// result is the colour at (i · width / columns, j · height / rows). Painted, so it is the gradient as
// QPainter draws it.
QImage cornerColours(QSizeF area, int columns, int rows, const QColor &base)
{
    QImage colours(columns + 1, rows + 1, QImage::Format_RGB32);
    colours.fill(base);
    QPainter painter(&colours);
    // A pixel is sampled at its centre.
    painter.translate(0.5, 0.5);
    painter.scale(columns / area.width(), rows / area.height());
    const QPointF centre(0.1 * area.width(), -0.05 * area.height());
    QRadialGradient glow(centre, 1.4 * std::min(area.width(), area.height()));
    glow.setSpread(QGradient::PadSpread);
    glow.setColorAt(0, QColor::fromRgba(0x381C6FA8));
    glow.setColorAt(1, QColor::fromRgba(0x0005061A));
    painter.fillRect(QRectF(-area.width(), -area.height(), 3 * area.width(), 3 * area.height()), glow);
    return colours;
}

class GlowNode : public QSGGeometryNode
{
public:
    GlowNode()
        : m_geometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedShortType)
    {
        m_geometry.setDrawingMode(QSGGeometry::DrawTriangles);
        // Every colour is opaque: drawn with the filled rectangles, front to back, without blending.
        m_material.setFlag(QSGMaterial::Blending, false);
        setGeometry(&m_geometry);
        setMaterial(&m_material);
    }

    void build(QSizeF area, const QColor &base)
    {
        const int columns = cellsAlong(area.width());
        const int rows = cellsAlong(area.height());
        const QImage colours = cornerColours(area, columns, rows, base);
        m_geometry.allocate((columns + 1) * (rows + 1), columns * rows * 6);
        QSGGeometry::ColoredPoint2D *vertex = m_geometry.vertexDataAsColoredPoint2D();
        for (int j = 0; j <= rows; ++j) {
            const auto *line = reinterpret_cast<const QRgb *>(colours.constScanLine(j));
            for (int i = 0; i <= columns; ++i, ++vertex) {
                const QRgb rgb = line[i];
                vertex->set(float(area.width() * i / columns), float(area.height() * j / rows), uchar(qRed(rgb)),
                    uchar(qGreen(rgb)), uchar(qBlue(rgb)), 255);
            }
        }
        quint16 *index = m_geometry.indexDataAsUShort();
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < columns; ++i) {
                const auto topLeft = quint16(j * (columns + 1) + i);
                const auto bottomLeft = quint16(topLeft + columns + 1);
                *index++ = topLeft;
                *index++ = quint16(topLeft + 1);
                *index++ = bottomLeft;
                *index++ = quint16(topLeft + 1);
                *index++ = quint16(bottomLeft + 1);
                *index++ = bottomLeft;
            }
        }
        markDirty(QSGNode::DirtyGeometry);
    }

private:
    QSGGeometry m_geometry;
    QSGVertexColorMaterial m_material;
};

} // namespace

BrandGlow::BrandGlow(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void BrandGlow::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    m_meshDirty = true;
    emit colorChanged();
    update();
}

void BrandGlow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    m_meshDirty = true;
    update();
}

QSGNode *BrandGlow::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    if (width() <= 0 || height() <= 0) {
        delete oldNode;
        return nullptr;
    }
    auto *node = static_cast<GlowNode *>(oldNode);
    if (!node) {
        node = new GlowNode;
        m_meshDirty = true;
    }
    if (std::exchange(m_meshDirty, false))
        node->build(size(), m_color.toRgb());
    return node;
}

} // namespace vesk::ui
