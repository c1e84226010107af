#pragma once
// One guide source fetched into the cache: asked with the ETag and Last-Modified of the last answer,
// streamed to a ".part" file and renamed once complete, so that an interrupted download never replaces
// the last good file. Through the project's HTTP client, with its inactivity and pace limits.

#include "guide/GuideCache.h"
#include "net/HttpRequest.h"

#include <QCoroTask>
#include <chrono>

namespace vesk
{

class HttpClient;

struct GuideDownloadResult {
    bool notModified = false; // 304: the file in the cache is still the guide
    QByteArray etag;
    QByteArray lastModified;
    qint64 bytes = 0;
};

struct GuideDownloadLimits {
    // The largest real guides are about a gigabyte of plain XML; twice that is taken.
    qint64 maxBytes = qint64(2) << 30;
    std::chrono::milliseconds inactivity = std::chrono::seconds(30);
};

// The address as messages show it: without the query and user information (an Xtream address carries the
// password in its query).
QString shownGuideAddress(const QString &url);

// Throws GuideException "The programme guide at … could not be read: …".
QCoro::Task<GuideDownloadResult> downloadGuide(HttpClient &client, GuideCache cache, GuideSourceRecord record,
    GuideDownloadLimits limits, DownloadOptions::Progress progress);

} // namespace vesk
