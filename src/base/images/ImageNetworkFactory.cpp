/*
 * Gives each caller of Qt's factory interface a new picture manager with its own cache object, all
 * of them over the one folder passed in.
 */
#include "base/images/ImageNetworkFactory.h"

#include "base/images/PictureNetwork.h"

#include <QNetworkDiskCache>
#include <QStandardPaths>

namespace vesk::ui
{

namespace
{

constexpr qint64 cacheBytes = 256LL * 1024 * 1024;

} // namespace

ImageNetworkFactory::ImageNetworkFactory(QString cacheDirectory)
    : m_cacheDirectory(std::move(cacheDirectory))
{
}

QNetworkAccessManager *ImageNetworkFactory::create(QObject *parent)
{
    auto *manager = new PictureNetwork(parent);
    // The manager owns the cache, so they are deleted together; the cap is 256 * 1024 * 1024 =
    // 268,435,456 bytes.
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
