#pragma once
// Stream and playlist addresses as our logs may show them. A TV service's addresses carry the account:
// in the user information, in the query (username=, password=) or in the path of its stream addresses
// (/live/USER/PASSWORD/1.ts, /USER/PASSWORD/1.ts). Each of these is written as "***".

#include <QString>
#include <QStringView>

namespace vesk
{

// `address` with its user name and password replaced by "***".
QString maskedAddress(QStringView address);

// `text` (an engine's message, a library's error text) with every address in it masked as above.
QString maskAddressesIn(QStringView text);

} // namespace vesk
