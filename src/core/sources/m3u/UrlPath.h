#pragma once
// Reading the path out of a stream address without a full URI parser: playlists hold hundreds of
// thousands of addresses, and only the path matters here.

#include <QString>
#include <QStringView>
#include <optional>

namespace vesk
{

// The path of an address read as a URI reference (RFC 3986), as it stands in the address; absent when the
// address is no URI (a malformed scheme, a port that is no number, stray brackets in the host).
std::optional<QStringView> uriPath(QStringView address);

// The lower-case path of an address in escaped form (characters a URI path cannot hold written as UTF-8
// percent-escapes), or the whole address lower-cased when it is no URI. Query and fragment never count.
QString _pathOf(QStringView address);

} // namespace vesk
