#pragma once
// The catalogue kind as QML knows it: Kind.Live, Kind.Movies, Kind.Series.

#include "catalogue/Kind.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vesk::ui::KindForQml
{
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(vesk::CatalogueKind)
QML_NAMED_ELEMENT(Kind)
} // namespace vesk::ui::KindForQml
