#pragma once
// The network manager of the pictures: disk cache first, at most maxInFlight downloads at once (the
// rest wait their turn in order), and a picture over maxPictureBytes is given up, so that its place keeps
// the placeholder. A logo address that points at a live stream, or a server that never ends a picture,
// would otherwise fill the memory: sixty such pictures reached 22 GB.

#include <QNetworkAccessManager>
#include <QPointer>
#include <QQueue>

namespace vesk::ui
{

class HeldPictureReply;

class PictureNetwork : public QNetworkAccessManager
{
    Q_OBJECT

public:
    static constexpr qint64 defaultMaxPictureBytes = qint64(16) << 20;
    static constexpr int defaultMaxInFlight = 8;

    explicit PictureNetwork(QObject *parent = nullptr, qint64 maxPictureBytes = defaultMaxPictureBytes,
        int maxInFlight = defaultMaxInFlight);
    ~PictureNetwork() override;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &original, QIODevice *data) override;

private:
    QNetworkReply *start(Operation op, const QNetworkRequest &request);
    void startWaiting();

    qint64 m_maxPictureBytes;
    int m_maxInFlight;
    int m_inFlight = 0;
    QQueue<QPointer<HeldPictureReply>> m_waiting;
};

} // namespace vesk::ui
