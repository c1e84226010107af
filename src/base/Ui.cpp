/*
 * Gives QML one object for the shared helpers. Most methods forward to a free function or an image
 * provider; the source methods instead pack their arguments into an image address, whose path
 * carries everything the picture depends on.
 */
#include "base/Ui.h"

#include "base/elements/ArrowFocus.h"
#include "base/images/CornerMaskProvider.h"
#include "base/images/IconProvider.h"
#include "base/images/ShadowProvider.h"
#include "base/logic/FilterKeys.h"
#include "base/logic/FontChoice.h"
#include "base/logic/MaterialGlyphs.h"
#include "base/logic/TimeText.h"
#include "base/logic/WebAddress.h"

#include <QColor>
#include <QFontDatabase>

namespace vesk::ui
{

namespace
{

QString hex(const QColor &color)
{
    // Drops the leading '#', which would begin the fragment of an address: opaque red gives
    // "ffff0000".
    return color.name(QColor::HexArgb).mid(1);
}

} // namespace

// The family is chosen once from the installed fonts, which fits the property being CONSTANT.
Ui::Ui(QObject *parent)
    : QObject(parent)
    , m_fontFamily(chooseFontFamily(QFontDatabase::families()))
{
}

QString Ui::fontFamily() const
{
    return m_fontFamily;
}

QString Ui::materialFontFamily() const
{
    return QStringLiteral("Material Icons");
}

QString Ui::fmtTime(const QDateTime &t) const
{
    // The qualified name reaches the free function; a plain fmtTime would find this method again.
    return vesk::ui::fmtTime(t);
}

bool Ui::isWebAddress(const QString &url) const
{
    return vesk::ui::isWebAddress(url);
}

QString Ui::iconSource(const QString &name, const QColor &color) const
{
    // The order is provider, name, colour: "play" in opaque red ends in "play/ffff0000".
    return QStringLiteral("image://%1/%2/%3").arg(QLatin1String(IconProvider::providerId), name, hex(color));
}

QString Ui::shadowSource(const QColor &color, double blurRadius, double cornerRadius, int width, int height) const
{
    // The arguments go in with a single arg() call, so a '%' in one of them is not taken for a
    // place marker.
    return QStringLiteral("image://%1/%2/%3/%4/%5/%6")
        .arg(QLatin1String(ShadowProvider::providerId), hex(color), QString::number(blurRadius),
            QString::number(cornerRadius), QString::number(width), QString::number(height));
}

QString Ui::cornerMaskSource(const QColor &color, double cornerRadius, int width, int height) const
{
    return QStringLiteral("image://%1/%2/%3/%4/%5")
        .arg(QLatin1String(CornerMaskProvider::providerId), hex(color), QString::number(cornerRadius),
            QString::number(width), QString::number(height));
}

int Ui::shadowMargin(double blurRadius) const
{
    return ShadowProvider::shadowMargin(blurRadius);
}

QString Ui::glyph(const QString &name) const
{
    return materialGlyph(bundledGlyphTable(), name);
}

bool Ui::moveFocus(QQuickItem *from, int key) const
{
    return moveFocusByArrow(from, key);
}

int Ui::filterKey(int key, int modifiers, const QString &text) const
{
    // QML receives the action as a plain number, so the enum's values are part of the interface.
    return int(filterKeyAction(key, modifiers, text));
}

} // namespace vesk::ui
