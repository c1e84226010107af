/*
 * Tests an address first and only then calls the browser function it was given, logging why when
 * nothing opens.
 */
#include "screens/update/BrowserAddress.h"

#include "base/logic/WebAddress.h"
#include "logging/Logging.h"

namespace vesk::ui
{

bool isBrowserAddress(const QString &url)
{
    if (!isWebAddress(url))
        return false;
    // Strict mode rejects malformed addresses that Qt's tolerant mode would repair.
    const QUrl address(url, QUrl::StrictMode);
    return address.isValid() && !address.host().isEmpty();
}

bool openInBrowser(const QString &url, const Browser &browser)
{
    if (!isBrowserAddress(url)) {
        qCDebug(lcUi) << "Not handed to the browser, not a web address:" << url.left(200);
        return false;
    }
    // Calling an empty std::function would throw, so it is tested first.
    if (!browser || !browser(QUrl(url, QUrl::StrictMode))) {
        qCDebug(lcUi) << "The browser could not be opened";
        return false;
    }
    return true;
}

} // namespace vesk::ui
