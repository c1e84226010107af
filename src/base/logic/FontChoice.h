#pragma once
// The font family of the interface: the Windows system font where it exists, an open look-alike elsewhere.

#include <QString>
#include <QStringList>

namespace vesk::ui
{

// "Segoe UI" when installed, otherwise the first installed of a few clean sans families; the toolkit's
// default family (an empty text) when none of them is.
QString chooseFontFamily(const QStringList &installedFamilies);

} // namespace vesk::ui
