#pragma once

#include <QByteArrayView>
#include <QStringView>

namespace vesk
{

// A number below 2^52 derived from a text's UTF-8 bytes (64-bit FNV-1a, low 52 bits). The same text gives
// the same number on every run and machine, so ids stored by the user keep naming the same stream; 52 bits
// keep the number exact wherever it travels as a double.
qint64 stableId(QStringView text);

// The same for text at hand as valid UTF-8 bytes, without decoding them.
qint64 stableId(QByteArrayView utf8);

} // namespace vesk
