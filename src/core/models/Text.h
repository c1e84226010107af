#pragma once
// Text helpers shared by the content sources.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <string_view>

namespace vesk
{

// No byte beyond 0x7F: the bytes read the same as UTF-8 and as Latin-1.
bool isAscii(QByteArrayView bytes);

// Unicode White_Space or the byte-order mark U+FEFF.
bool isTrimmable(char32_t c);

// Removes every Unicode White_Space character and U+FEFF at both ends.
QString trimmed(QStringView text);
// The same for a whole string: one that has nothing to remove is returned as it is, without a copy.
QString trimmed(const QString &text);
// The same for UTF-8 (as a view into `utf8`); a malformed sequence at an end is kept.
std::string_view trimmedUtf8(std::string_view utf8);

} // namespace vesk
