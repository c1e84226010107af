#pragma once
// How counts of things are written across the app: "1 channel", "50,000 channels", the digits grouped
// as the system's locale groups them.

#include <QLocale>
#include <QString>

namespace vesk::ui
{

// `count` and the word for one (`one`) or for any other number (`many`). The default locale is the
// system's unless a program sets another (the tests do, to read the same everywhere).
QString countText(qsizetype count, const QString &one, const QString &many, const QLocale &locale = QLocale());

} // namespace vesk::ui
