#pragma once
// Draws the app's vector icons in one colour: "image://vicon/NAME/RRGGBB" (or AARRGGBB) renders
// assets/svg/NAME.svg at the requested size, every painted part in that colour.

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>
#include <QString>

namespace vesk::ui
{

class IconProvider : public QQuickImageProvider
{
public:
    static constexpr const char *providerId = "vicon";

    IconProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The drawing kept whole and centred in a size-by-size square, tinted; a transparent square when
    // there is no drawing of that name.
    static QImage render(const QString &name, const QColor &color, QSize size);
};

} // namespace vesk::ui
