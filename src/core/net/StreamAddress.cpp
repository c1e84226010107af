#include "net/StreamAddress.h"

#include <algorithm>

namespace vesk
{
namespace
{

bool isSchemeCharacter(char16_t c, bool first)
{
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    return letter || (!first && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'));
}

} // namespace

const QStringList &streamSchemes()
{
    // HTTP(S) carries nearly every service (HLS, MPEG-TS over HTTP); RTMP in its secured and tunnelled
    // forms, RTSP, multicast RTP and UDP, SRT and MMS are what the rest of them hand out.
    static const QStringList schemes { QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("rtmp"),
        QStringLiteral("rtmps"), QStringLiteral("rtmpe"), QStringLiteral("rtmpt"), QStringLiteral("rtmpte"),
        QStringLiteral("rtmpts"), QStringLiteral("rtsp"), QStringLiteral("rtsps"), QStringLiteral("rtp"),
        QStringLiteral("udp"), QStringLiteral("srt"), QStringLiteral("mms"), QStringLiteral("mmsh"),
        QStringLiteral("mmst") };
    return schemes;
}

bool isAllowedStreamAddress(QStringView address)
{
    for (const QChar c : address) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    qsizetype colon = 0;
    while (colon < address.size() && isSchemeCharacter(address[colon].unicode(), colon == 0))
        ++colon;
    if (colon == 0 || !address.sliced(colon).startsWith(u"://"))
        return false;
    const QStringView scheme = address.first(colon);
    const bool known = std::any_of(streamSchemes().cbegin(), streamSchemes().cend(),
        [&](const QString &allowed) { return scheme.compare(allowed, Qt::CaseInsensitive) == 0; });
    if (!known)
        return false;
    // The authority reaches to the path, the query or the fragment; "udp://@:1234" (any sender to a local
    // port) has one too.
    const QStringView rest = address.sliced(colon + 3);
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != u'/' && rest[end] != u'?' && rest[end] != u'#')
        ++end;
    return end > 0;
}

} // namespace vesk
