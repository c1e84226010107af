#pragma once
// Reading the path out of a stream address without a full URI parser: playlists hold hundreds of
// thousands of addresses, and only the path matters here.

#include <QLatin1StringView>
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

// The path of an address as the playlist builder needs it: _pathOf's text without building it for every
// address. For a URI it is the path as it stands; comparing it in ASCII lower case with a needle that
// starts with '/' or '.' and holds no '%' answers as the escaped, lower-cased path would, since escaping
// can neither make nor break such a needle.
class AddressPath
{
public:
    explicit AddressPath(QStringView address); // keeps a view into `address`

    // The path as it stands, or the whole address lower-cased when it is no URI.
    QStringView text() const { return m_lowered.isNull() ? m_raw : QStringView(m_lowered); }

    // `lowerNeedle` (lower-case ASCII) at `at`, comparing ASCII letters in either case only: Unicode case
    // folding would let U+017F pass for 's'.
    bool hasAt(qsizetype at, QLatin1StringView lowerNeedle) const;

    // The text after the last '.' of the last path piece, as _pathOf writes it; empty when there is none.
    QString extension() const;

private:
    QStringView m_raw;
    QString m_lowered;
};

} // namespace vesk
