/*
 * Formats a byte count by exact divisibility, larger unit first: 1572864 gives 1536 KB, while 1536
 * stays in bytes.
 */
#include "net/ByteSize.h"

namespace vesk
{

QString byteSizeText(qint64 bytes)
{
    constexpr qint64 KiB = 1024;
    if (bytes > 0 && bytes % (KiB * KiB) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (KiB * KiB));
    if (bytes > 0 && bytes % KiB == 0)
        return QStringLiteral("%1 KB").arg(bytes / KiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace vesk
