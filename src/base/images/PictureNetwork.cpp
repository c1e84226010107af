#include "base/images/PictureNetwork.h"

#include "logging/Logging.h"
#include "net/HttpClient.h"
#include "net/MaskedAddress.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <cstring>

namespace vesk::ui
{

namespace
{

// A picture download gives up after this long in all, or this long without a byte.
constexpr std::chrono::seconds totalLimit(60);
constexpr std::chrono::seconds silenceLimit(20);

} // namespace

// A picture request waiting for its turn. It stands for the real reply from the start, so the picture
// cache can hold it as any other, and passes on what the real one says once it runs.
class HeldPictureReply : public QNetworkReply
{
public:
    HeldPictureReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, QObject *parent)
        : QNetworkReply(parent)
    {
        setOperation(op);
        setRequest(request);
        setUrl(request.url());
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    ~HeldPictureReply() override
    {
        if (m_reply)
            m_reply->deleteLater();
    }

    bool isWaiting() const { return !m_reply && !isFinished(); }

    // The real reply stays the manager's child, as Qt's own are; this one deletes it when it goes.
    void attach(QNetworkReply *reply)
    {
        m_reply = reply;
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            copyMetaData();
            emit metaDataChanged();
        });
        connect(reply, &QNetworkReply::readyRead, this, [this] {
            take();
            emit readyRead();
        });
        connect(reply, &QNetworkReply::downloadProgress, this, &QNetworkReply::downloadProgress);
        connect(reply, &QNetworkReply::finished, this, [this] {
            take();
            copyMetaData();
            if (m_reply->error() != NoError) {
                setError(m_reply->error(), m_reply->errorString());
                emit errorOccurred(m_reply->error());
            }
            end();
        });
    }

    void abort() override
    {
        if (m_reply) {
            m_reply->abort();
            return;
        }
        if (isFinished())
            return;
        setError(OperationCanceledError, QStringLiteral("Operation canceled"));
        emit errorOccurred(OperationCanceledError);
        end();
    }

    qint64 bytesAvailable() const override { return m_buffer.size() + QNetworkReply::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, qint64(m_buffer.size()));
        std::memcpy(data, m_buffer.constData(), size_t(n));
        m_buffer.remove(0, qsizetype(n));
        return n;
    }

private:
    void take()
    {
        if (m_reply->isOpen())
            m_buffer += m_reply->readAll();
    }

    void copyMetaData()
    {
        for (const auto &[name, value] : m_reply->rawHeaderPairs())
            setRawHeader(name, value);
        for (const auto attribute :
            { QNetworkRequest::HttpStatusCodeAttribute, QNetworkRequest::HttpReasonPhraseAttribute,
                QNetworkRequest::RedirectionTargetAttribute, QNetworkRequest::SourceIsFromCacheAttribute }) {
            setAttribute(attribute, m_reply->attribute(attribute));
        }
    }

    void end()
    {
        setFinished(true);
        emit finished();
    }

    QPointer<QNetworkReply> m_reply;
    QByteArray m_buffer;
};

PictureNetwork::PictureNetwork(QObject *parent, qint64 maxPictureBytes, int maxInFlight)
    : QNetworkAccessManager(parent)
    , m_maxPictureBytes(maxPictureBytes)
    , m_maxInFlight(maxInFlight)
{
}

PictureNetwork::~PictureNetwork() = default;

QNetworkReply *PictureNetwork::createRequest(Operation op, const QNetworkRequest &original, QIODevice *data)
{
    QNetworkRequest request(original);
    // Pictures are taken from the disk cache whenever it holds them, even when the server's headers say
    // they have expired: pictures of a TV service rarely change, and scrolling must never fetch twice.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(HttpClient::userAgent));
    if (op != GetOperation || data)
        return QNetworkAccessManager::createRequest(op, request, data);
    if (m_inFlight < m_maxInFlight)
        return start(op, request);
    auto *held = new HeldPictureReply(op, request, this);
    m_waiting.enqueue(held);
    return held;
}

QNetworkReply *PictureNetwork::start(Operation op, const QNetworkRequest &original)
{
    ++m_inFlight;
    QNetworkRequest request(original);
    request.setTransferTimeout(int(std::chrono::milliseconds(silenceLimit).count()));
    QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, nullptr);
    // A picture that trickles would hold its turn for ever.
    QTimer::singleShot(totalLimit, reply, [reply] {
        if (!reply->isFinished())
            reply->abort();
    });
    const auto giveUpWhenTooLarge = [this, reply](qint64 bytes) {
        if (bytes > m_maxPictureBytes && !reply->isFinished()) {
            qCDebug(lcUi) << "picture larger than its cap, left as the placeholder:"
                          << maskedAddress(reply->url().toString());
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, giveUpWhenTooLarge] {
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known)
            giveUpWhenTooLarge(length);
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
        [giveUpWhenTooLarge](qint64 received, qint64) { giveUpWhenTooLarge(received); });
    // A body that comes in one go is told by what waits to be read before its progress is.
    connect(reply, &QNetworkReply::readyRead, this,
        [reply, giveUpWhenTooLarge] { giveUpWhenTooLarge(reply->bytesAvailable()); });
    connect(reply, &QNetworkReply::finished, this, [this] {
        --m_inFlight;
        startWaiting();
    });
    return reply;
}

void PictureNetwork::startWaiting()
{
    while (m_inFlight < m_maxInFlight && !m_waiting.isEmpty()) {
        const QPointer<HeldPictureReply> held = m_waiting.dequeue();
        // Given up or deleted while it waited: its turn goes to the next.
        if (held && held->isWaiting())
            held->attach(start(held->operation(), held->request()));
    }
}

} // namespace vesk::ui
