/*
 * Takes a live address apart into server, account and stream, and puts those parts together again
 * as archive addresses. The account is held decoded and is encoded anew for each address. Parsing
 * is strict, because callers take a successful result as the sign that a channel has the Xtream
 * form.
 */
#include "catchup/XtreamShape.h"

#include <QUrl>

namespace vesk::catchup
{

namespace
{

QString encoded(const QString &part)
{
    // Escapes '/', '&' and '?' too, so a password holding one cannot split the path or the query.
    return QString::fromLatin1(QUrl::toPercentEncoding(part));
}

bool isStreamId(QStringView text)
{
    // Eighteen digits always fit a qint64, so the later toLongLong cannot overflow.
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const QChar c : text) {
        // isDigit also accepts the digits of other scripts, hence the ASCII bound.
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    return true;
}

} // namespace

std::optional<XtreamShape> XtreamShape::fromLiveAddress(const QString &url)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || (address.scheme() != u"http" && address.scheme() != u"https") || address.host().isEmpty())
        return std::nullopt;
    QStringList parts = address.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    // Dropped only from four parts, so a user named "live" in the short form is kept.
    if (parts.size() == 4 && parts.first() == u"live")
        parts.removeFirst();
    if (parts.size() != 3)
        return std::nullopt;
    QString last = parts[2];
    QString extension = QStringLiteral("ts");
    if (const qsizetype dot = last.lastIndexOf(u'.'); dot >= 0) {
        extension = last.mid(dot + 1).toLower();
        last.truncate(dot);
    }
    if (!isStreamId(last) || (extension != u"ts" && extension != u"m3u8"))
        return std::nullopt;
    // Built from these three parts alone, which leaves out path and query; an absent port (-1)
    // stays absent.
    QUrl server;
    server.setScheme(address.scheme());
    server.setHost(address.host());
    server.setPort(address.port());
    return XtreamShape {
        .server = server.toString(QUrl::FullyEncoded),
        .user = parts[0],
        .password = parts[1],
        .streamId = last.toLongLong(),
        .extension = extension,
    };
}

QStringList XtreamShape::addresses(const QDateTime &start, int minutes, const QTimeZone &zone) const
{
    const QDateTime local = start.toTimeZone(zone);
    // Half past six in the evening reads 2027-01-02:18-30 here and 2027-01-02:18:30 below.
    const QString dashed = local.toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
    const QString coloned = local.toString(QStringLiteral("yyyy-MM-dd:HH:mm"));
    const QString id = QString::number(streamId);
    const QString length = QString::number(minutes);
    QStringList forms;
    forms.append(server + QStringLiteral("/timeshift/") + encoded(user) + u'/' + encoded(password) + u'/' + length
        + u'/' + dashed + u'/' + id + u'.' + extension);
    const auto phpForm = [&](const QString &path, const QString &time) {
        return server + path + QStringLiteral("?username=") + encoded(user) + QStringLiteral("&password=")
            + encoded(password) + QStringLiteral("&stream=") + id + QStringLiteral("&start=") + time
            + QStringLiteral("&duration=") + length;
    };
    forms.append(phpForm(QStringLiteral("/timeshift.php"), dashed));
    forms.append(phpForm(QStringLiteral("/streaming/timeshift.php"), dashed));
    forms.append(phpForm(QStringLiteral("/timeshift.php"), coloned));
    return forms;
}

} // namespace vesk::catchup
