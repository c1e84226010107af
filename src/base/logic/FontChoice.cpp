/*
 * Walks a fixed list in order of preference, so the order of the installed families does not
 * matter.
 */
#include "base/logic/FontChoice.h"

namespace vesk::ui
{

QString chooseFontFamily(const QStringList &installedFamilies)
{
    static const QStringList preferred = {
        QStringLiteral("Segoe UI"),
        QStringLiteral("Noto Sans"),
        QStringLiteral("DejaVu Sans"),
    };
    for (const QString &family : preferred) {
        // Case is ignored; the list's own spelling is returned.
        if (installedFamilies.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return {};
}

} // namespace vesk::ui
