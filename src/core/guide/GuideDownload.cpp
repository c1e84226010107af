/*
 * Fetches one guide into the cache in a single coroutine. It checks the address, asks for the
 * guide only if changed when an older one is stored, and writes the body through a size-limited
 * file to the part path. Only a complete 2xx answer is renamed to the download path, and a 304
 * just passes the old validators back. Handled failures remove the part file and leave as a
 * GuideException with a shortened address.
 */
#include "guide/GuideDownload.h"

#include "logging/Logging.h"
#include "models/Exceptions.h"
#include "net/ByteSize.h"
#include "net/HttpClient.h"

#include <QDir>
#include <QFile>
#include <filesystem>

namespace vesk
{
namespace
{

// A file that takes no more than `cap` bytes: the download then fails as the sink's, which is how a
// body too large for the cache is stopped while it arrives.
class CappedFile final : public QFile
{
public:
    CappedFile(const QString &path, qint64 cap)
        : QFile(path)
        , m_cap(cap)
    {
    }
    bool overCap() const { return m_over; }

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        // The cap itself still fits: with a cap of 100 and 90 written, 10 more bytes are taken,
        // but 11 are refused whole and set the flag.
        if (m_written + length > m_cap) {
            m_over = true;
            return -1;
        }
        const qint64 written = QFile::writeData(data, length);
        if (written > 0)
            m_written += written;
        return written;
    }

private:
    qint64 m_cap;
    qint64 m_written = 0;
    bool m_over = false;
};

GuideException failure(const QString &url, const QString &why)
{
    // Both values go into one arg() call, so a "%2F" inside the address is not mistaken for a
    // place marker. `why` comes without a full stop, as the sentence adds it.
    return GuideException(
        QStringLiteral("The programme guide at %1 could not be read: %2.").arg(shownGuideAddress(url), why));
}

} // namespace

QString shownGuideAddress(const QString &url)
{
    const QUrl address(url);
    if (!address.isValid() || address.scheme().isEmpty())
        return url.left(200);
    return address.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

QCoro::Task<GuideDownloadResult> downloadGuide(HttpClient &client, GuideCache cache, GuideSourceRecord record,
    GuideDownloadLimits limits, DownloadOptions::Progress progress)
{
    const QUrl address(record.url);
    if (!address.isValid() || (address.scheme() != u"http" && address.scheme() != u"https"))
        throw failure(record.url, QStringLiteral("the address is not valid"));
    if (!QDir().mkpath(cache.folder()))
        throw failure(record.url, QStringLiteral("the cache folder cannot be written"));
    HttpRequest request(address);
    // Without the guide stored from the last answer, "not modified" would leave nothing to show.
    const QString stored = cache.storePath(record);
    if (!stored.isEmpty() && QFile::exists(stored)) {
        // Each header goes out only if the last answer supplied its value; with neither, this is a
        // plain download.
        if (!record.etag.isEmpty())
            request.withHeader("If-None-Match", record.etag);
        if (!record.lastModified.isEmpty())
            request.withHeader("If-Modified-Since", record.lastModified);
    }
    const QString partPath = cache.partPath(record.url);
    CappedFile part(partPath, limits.maxBytes);
    // Truncating drops whatever an interrupted attempt left, so each download starts from byte
    // zero.
    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw failure(record.url, QStringLiteral("the cache folder cannot be written"));
    HttpResponse response;
    try {
        response = co_await client.download(request, &part, DownloadOptions(limits.inactivity, progress));
    } catch (const HttpError &error) {
        qCDebug(lcGuide) << "guide download failed:" << error.detail();
        part.close();
        part.remove();
        // Asked before the error kind, because a refused write also ends as a sink failure and
        // would be blamed on the cache folder.
        if (part.overCap())
            throw failure(record.url, QStringLiteral("it is larger than %1").arg(byteSizeText(limits.maxBytes)));
        switch (error.kind()) {
        case HttpError::Kind::Timeout:
            throw failure(record.url, QStringLiteral("the server did not answer in time"));
        case HttpError::Kind::Aborted:
            throw failure(record.url, QStringLiteral("the download was stopped"));
        case HttpError::Kind::SinkFailed:
            throw failure(record.url, QStringLiteral("the cache folder cannot be written"));
        default:
            throw failure(record.url, QStringLiteral("the server could not be reached"));
        }
    }
    // Closed before the file is removed or renamed, so that buffered data is out and the handle is
    // released.
    part.close();
    GuideDownloadResult result;
    if (response.status == 304) {
        part.remove();
        result.notModified = true;
        result.etag = record.etag;
        result.lastModified = record.lastModified;
        co_return result;
    }
    // The status is looked at after the body has arrived, so the part file may hold an error page
    // here.
    if (response.status < 200 || response.status > 299) {
        part.remove();
        throw failure(record.url, QStringLiteral("the server answered with HTTP %1").arg(response.status));
    }
    std::error_code renameError;
    // This rename replaces an existing target, which QFile::rename refuses to do.
    std::filesystem::rename(partPath.toStdU16String(), cache.downloadPath(record.url).toStdU16String(), renameError);
    if (renameError) {
        part.remove();
        throw failure(record.url, QStringLiteral("the cache folder cannot be written"));
    }
    result.etag = response.header("ETag");
    result.lastModified = response.header("Last-Modified");
    result.bytes = QFile(cache.downloadPath(record.url)).size();
    co_return result;
}

} // namespace vesk
