#pragma once
// Sizes of answers as messages name them.

#include <QString>

namespace vesk
{

// "512 MB", "64 KB" or "100 bytes": the largest unit (of 1024) that states the size exactly.
QString byteSizeText(qint64 bytes);

} // namespace vesk
