#pragma once
// The picture of one of the app's icons (assets/svg/NAME.svg) before it is tinted: whole and centred in
// a square of `size`, only its coverage (alpha) counting. Drawn from the SVG file where Qt Svg is built
// (IconPicture_svg.cpp); on Windows, where the kit has no Qt Svg, taken from pictures rendered from the
// same files at build time (IconPicture_png.cpp, cmake/VeskIcons.cmake).

#include <QImage>
#include <QSize>
#include <QString>

namespace vesk::ui
{

// `name` is a plain icon name (checked by the caller); a transparent square when there is no such icon.
QImage iconPicture(const QString &name, QSize size);

} // namespace vesk::ui
