#pragma once
// Finding a short text in a long one fast: the search scans the names of whole catalogues (hundreds of
// thousands) on every keystroke.

#include <QStringView>

namespace vesk
{

// The first position at or after `from` where `needle` occurs in `text`, or -1. An empty needle
// occurs at `from`.
qsizetype findText(QStringView text, qsizetype from, QStringView needle);

} // namespace vesk
