#pragma once
// The network image cache: every picture the interface loads from the web goes through a network
// manager with a disk cache that is asked first, so an address fetched once is not fetched again while
// it is cached. The decoded pictures are also kept in memory by the engine's own picture cache.

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

namespace vesk::ui
{

class ImageNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    // cacheDirectory: where the disk cache keeps its files.
    explicit ImageNetworkFactory(QString cacheDirectory);
    QNetworkAccessManager *create(QObject *parent) override;

    // The per-user cache folder for pictures.
    static QString defaultCacheDirectory();

private:
    QString m_cacheDirectory;
};

} // namespace vesk::ui
