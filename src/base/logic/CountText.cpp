/*
 * Joins the locale's number and a noun; 0 takes `many`, as only 1 is singular.
 */
#include "base/logic/CountText.h"

namespace vesk::ui
{

QString countText(qsizetype count, const QString &one, const QString &many, const QLocale &locale)
{
    return locale.toString(qlonglong(count)) + QLatin1Char(' ') + (count == 1 ? one : many);
}

} // namespace vesk::ui
