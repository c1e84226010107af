#include "base/images/ImageNetworkFactory.h"

#include "net/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QStandardPaths>

namespace vesk::ui
{

namespace
{

constexpr qint64 cacheBytes = 256LL * 1024 * 1024;

// Takes pictures from the disk cache whenever it holds them, even when the server's headers say they
// have expired: pictures of a TV service rarely change, and scrolling must never fetch twice.
class CachingNetworkManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &original, QIODevice *data) override
    {
        QNetworkRequest request(original);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(HttpClient::userAgent));
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

} // namespace

ImageNetworkFactory::ImageNetworkFactory(QString cacheDirectory)
    : m_cacheDirectory(std::move(cacheDirectory))
{
}

QNetworkAccessManager *ImageNetworkFactory::create(QObject *parent)
{
    auto *manager = new CachingNetworkManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_cacheDirectory);
    cache->setMaximumCacheSize(cacheBytes);
    manager->setCache(cache);
    return manager;
}

QString ImageNetworkFactory::defaultCacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures");
}

} // namespace vesk::ui
