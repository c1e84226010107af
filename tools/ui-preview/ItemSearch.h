#pragma once
// Finds a QML item by its objectName, for the UI tests and the screenshot tool that drive the real screens.

#include <QQuickItem>
#include <QString>

namespace vesk::preview
{

// The first item named `name` at or below `root` (depth first); null when there is none.
QQuickItem *findItem(QQuickItem *root, const QString &name);

} // namespace vesk::preview
