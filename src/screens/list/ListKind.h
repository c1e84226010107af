#pragma once
// The catalogue a list screen shows: live channels, movies or series.

#include <QObject>
#include <QtQmlIntegration>

namespace vesk::ui::ListKind
{
Q_NAMESPACE
QML_ELEMENT

enum Kind { Live, Movies, Series };
Q_ENUM_NS(Kind)

} // namespace vesk::ui::ListKind
