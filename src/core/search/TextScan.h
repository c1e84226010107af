#pragma once
// Finding a short text in a long one fast: the search scans the names of whole catalogues (hundreds of
// thousands) on every keystroke.

#include <QByteArrayView>

namespace vesk
{

// The first position at or after `from` where the bytes of `needle` occur in `text`, or -1. An empty
// needle occurs at `from`. In UTF-8 a match of the bytes is a match of the characters.
qsizetype findText(QByteArrayView text, qsizetype from, QByteArrayView needle);

} // namespace vesk
