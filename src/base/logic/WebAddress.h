#pragma once
// Which picture addresses the network image cache may request.

#include <QString>

namespace vesk::ui
{

// Only addresses starting with "http://" or "https://", compared case-sensitively, are fetched;
// anything else shows the placeholder without a request.
bool isWebAddress(const QString &url);

} // namespace vesk::ui
