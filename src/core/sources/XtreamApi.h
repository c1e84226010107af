#pragma once
// The content source of an Xtream player API server: every request goes to /player_api.php as a form
// POST and, when that gives nothing usable, once more as a GET. Answers are decoded and turned into
// records on a worker thread; the results come back on the UI thread.

#include "net/HttpRequest.h"
#include "sources/ContentSource.h"

#include "models/AccountInfo.h"
#include "models/Json.h"

#include <QString>
#include <QTimeZone>
#include <chrono>
#include <functional>
#include <memory>

namespace vesk
{

class ArrivingBody;
class HttpClient;

class XtreamApi final : public ContentSource
{
public:
    // Stores the account, normalises the address and makes the source's own HTTP client; no network.
    XtreamApi(const QString &host, QString username, QString password);
    ~XtreamApi() override;

    // Canonical server address: scheme, host and a non-default port, no trailing "/"; see the .cpp.
    static QString normalizeHost(const QString &address);

    // Logs in: checks the account and adopts the address and panel kind the server reports for itself.
    QCoro::Task<AccountInfo> authenticate();

    const QString &host() const { return m_host; }
    bool xui() const { return m_xui; }
    const QString &username() const { return m_username; }
    const QString &password() const { return m_password; }
    // The zone the server writes its archive times in: the session's until a login answer tells.
    const QTimeZone &timeZone() const { return m_timeZone; }
    void setTimeZone(const QTimeZone &zone) { m_timeZone = zone; }

    // Limit of each of the two attempts of a request (POST, then GET); tests shorten it.
    void setAttemptTimeout(std::chrono::milliseconds limit) { m_attemptTimeout = limit; }

    // Largest answer kept: a catalogue listing (the largest real ones, 150,000 movies, are about 70 MB),
    // and any other answer (login, categories, details, guide). Tests make them small.
    static constexpr qint64 defaultListingBytes = qint64(512) << 20;
    static constexpr qint64 defaultAnswerBytes = qint64(64) << 20;
    void setAnswerCaps(qint64 listingBytes, qint64 answerBytes)
    {
        m_listingBytes = listingBytes;
        m_answerBytes = answerBytes;
    }

    QCoro::Task<SharedList<Category>> liveCategories() override;
    QCoro::Task<SharedList<LiveChannel>> liveStreams() override;
    QCoro::Task<SharedList<Category>> vodCategories() override;
    QCoro::Task<SharedList<Movie>> vodStreams() override;
    QCoro::Task<SharedList<Category>> seriesCategories() override;
    QCoro::Task<SharedList<Series>> series() override;

    QCoro::Task<Seasons> seriesEpisodes(qint64 seriesId) override;
    QCoro::Task<std::optional<MovieInfo>> vodInfo(qint64 movieId) override;
    QCoro::Task<QList<EpgEntry>> shortEpg(qint64 channelId) override;

    QString liveUrl(qint64 id, const QString &extension) const override;
    QString movieUrl(qint64 id, const QString &extension) const override;
    QString episodeUrl(const QString &id, const QString &extension) const override;
    Headers headersFor(const QString &url) const override;
    bool hasGuide() const override { return true; }
    // The server's own XMLTV guide: "xmltv.php" with the user name and password.
    GuideHints guideHints() const override;
    // The timeshift forms of the server, its times written in the server's zone (timeZone()).
    catchup::Target catchupTarget(const LiveChannel &channel, const catchup::Programme &programme,
        const QString &extension, const QDateTime &now) const override;
    void close() override;

private:
    // The body of the answer to one player API request (POST, then GET), checked for status 200 and
    // for its size. With `arriving`, a 2xx body goes there as it arrives and the result is empty.
    QCoro::Task<QByteArray> _request(Form params, qint64 maxBytes, ArrivingBody *arriving = nullptr);
    // _request, then `read` gets the answer's JSON value (absent when the body is blank) on a worker thread.
    template <class Result> QCoro::Task<Result> _get(Form params, std::function<Result(const JsonValue &)> read);
    // One catalogue listing: the records of the answer's objects, in order.
    template <class Record> QCoro::Task<SharedList<Record>> _listing(QString action);

    QString _u() const;
    QString _p() const;

    QString m_host;
    QString m_username;
    QString m_password;
    bool m_xui = false;
    QTimeZone m_timeZone = QTimeZone::utc();
    std::chrono::milliseconds m_attemptTimeout { 30000 };
    qint64 m_listingBytes = defaultListingBytes;
    qint64 m_answerBytes = defaultAnswerBytes;
    std::unique_ptr<HttpClient> m_client;
};

} // namespace vesk
