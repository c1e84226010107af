#include "base/images/ShadowProvider.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vesk::ui
{

namespace
{

constexpr int largestBox = 4096;

// The conversion the design tools use from a blur radius to the Gaussian's standard deviation.
double sigmaFor(double blurRadius)
{
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0;
}

// Widths of three box blurs that together come close to a Gaussian of this sigma.
std::array<int, 3> boxesFor(double sigma)
{
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const int lowerCount
        = int(std::lround((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4)));
    std::array<int, 3> boxes {};
    for (int i = 0; i < 3; ++i)
        boxes[i] = i < lowerCount ? lower : upper;
    return boxes;
}

// One box blur of `width` along a line of `count` values, `stride` apart (zero outside).
void boxLine(float *line, int count, int stride, int width, std::vector<float> &scratch)
{
    const int reach = width / 2;
    scratch.assign(count, 0);
    float sum = 0;
    for (int i = 0; i < std::min(reach, count); ++i)
        sum += line[i * stride];
    for (int i = 0; i < count; ++i) {
        if (i + reach < count)
            sum += line[(i + reach) * stride];
        if (i - reach - 1 >= 0)
            sum -= line[(i - reach - 1) * stride];
        scratch[i] = sum / width;
    }
    for (int i = 0; i < count; ++i)
        line[i * stride] = scratch[i];
}

void blur(std::vector<float> &mask, int width, int height, double sigma)
{
    if (sigma <= 0)
        return;
    std::vector<float> scratch;
    for (const int box : boxesFor(sigma)) {
        for (int y = 0; y < height; ++y)
            boxLine(mask.data() + std::size_t(y) * width, width, 1, box, scratch);
        for (int x = 0; x < width; ++x)
            boxLine(mask.data() + x, height, width, box, scratch);
    }
}

} // namespace

ShadowProvider::ShadowProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

int ShadowProvider::shadowMargin(double blurRadius)
{
    return int(std::ceil(3 * sigmaFor(blurRadius)));
}

double ShadowProvider::drawingScale(double blurRadius, double screenScale)
{
    // A blur this wide leaves nothing finer than a few pixels, which half the pixels still hold when
    // they are scaled up; a card's shadow then takes a quarter of the memory, on the heap and on the
    // graphics side.
    constexpr double enoughSigma = 8; // device pixels
    return sigmaFor(blurRadius) * screenScale >= enoughSigma ? screenScale / 2 : screenScale;
}

QImage ShadowProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QStringList parts = id.split(QLatin1Char('/'));
    QColor color(parts.value(0).isEmpty() ? QString() : QLatin1Char('#') + parts.value(0));
    if (!color.isValid())
        color = QColor(0, 0, 0, 0x80);
    const double blurRadius = std::clamp(parts.value(1).toDouble(), 0.0, 64.0);
    const double cornerRadius = std::clamp(parts.value(2).toDouble(), 0.0, 256.0);
    const QSize box(
        std::clamp(parts.value(3).toInt(), 1, largestBox), std::clamp(parts.value(4).toInt(), 1, largestBox));
    // The engine asks for the picture in device pixels when the screen has more than one per logical pixel.
    const int logicalWidth = box.width() + 2 * shadowMargin(blurRadius);
    const double scale
        = requestedSize.width() > 0 ? std::clamp(double(requestedSize.width()) / logicalWidth, 1.0, 4.0) : 1.0;
    const QImage image = render(color, blurRadius, cornerRadius, box, drawingScale(blurRadius, scale));
    if (size)
        *size = image.size();
    return image;
}

QImage ShadowProvider::render(const QColor &color, double blurRadius, double cornerRadius, QSize box, double scale)
{
    const double margin = shadowMargin(blurRadius) * scale;
    const int width = int(std::ceil(box.width() * scale + 2 * margin));
    const int height = int(std::ceil(box.height() * scale + 2 * margin));

    QImage shape(width, height, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(margin, margin, box.width() * scale, box.height() * scale), cornerRadius * scale,
            cornerRadius * scale);
        painter.fillPath(path, Qt::black);
    }
    std::vector<float> mask(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shape.constScanLine(y));
        for (int x = 0; x < width; ++x)
            mask[std::size_t(y) * width + x] = qAlpha(line[x]) / 255.0f;
    }
    blur(mask, width, height, sigmaFor(blurRadius) * scale);

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int alpha = qBound(0, int(std::lround(mask[std::size_t(y) * width + x] * color.alpha())), 255);
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha));
        }
    }
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace vesk::ui
