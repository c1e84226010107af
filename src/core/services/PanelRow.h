#pragma once
// One row of an account-server answer, as the application reads it.

#include <QHash>
#include <QString>

namespace vesk
{

// Member name to the member's text form: a JSON text unchanged, a number in decimal, a boolean as
// "true" or "false", an array or object as compact JSON. Null members are left out, so they read
// like missing ones.
using PanelRow = QHash<QString, QString>;

} // namespace vesk
