/*
 * Tests the prefix alone, so an empty address is refused.
 */
#include "base/logic/WebAddress.h"

namespace vesk::ui
{

bool isWebAddress(const QString &url)
{
    return url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://"));
}

} // namespace vesk::ui
