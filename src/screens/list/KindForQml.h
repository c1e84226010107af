#pragma once
// The catalogue kind as QML knows it: Kind.Live, Kind.Movies, Kind.Series. The values are the core's
// (vesk::CatalogueKind): Qt 6.4's registration of a foreign namespace leaves its enumeration out, so
// the screens would read every Kind value as undefined.

#include "catalogue/Kind.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vesk::ui::KindForQml
{
Q_NAMESPACE
QML_NAMED_ELEMENT(Kind)

enum Kind { Live = vesk::Kind::Live, Movies = vesk::Kind::Movies, Series = vesk::Kind::Series };
Q_ENUM_NS(Kind)

} // namespace vesk::ui::KindForQml
