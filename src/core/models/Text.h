#pragma once
// Text helpers shared by the content sources.

#include <QString>
#include <QStringView>

namespace vesk
{

// Unicode White_Space or the byte-order mark U+FEFF.
bool isTrimmable(char32_t c);

// Removes every Unicode White_Space character and U+FEFF at both ends.
QString trimmed(QStringView text);
// The same for a whole string: one that has nothing to remove is returned as it is, without a copy.
QString trimmed(const QString &text);

} // namespace vesk
