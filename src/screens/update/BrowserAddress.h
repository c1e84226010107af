#pragma once
// The one way the application hands an address to the user's web browser: only http and https
// addresses with a host go; anything else (file:, javascript:, a local path, an empty text) is refused.

#include <QString>
#include <QUrl>
#include <functional>

namespace vesk::ui
{

// Opens an address in the browser; true when the browser was asked.
using Browser = std::function<bool(const QUrl &)>;

bool isBrowserAddress(const QString &url);
// Hands `url` to `browser` when it is a browser address; false (and nothing happens) otherwise.
bool openInBrowser(const QString &url, const Browser &browser);

} // namespace vesk::ui
