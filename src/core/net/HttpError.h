#pragma once
// A request that ended without a complete HTTP answer. Not meant for users: each caller turns it into
// its own message.

#include <QByteArray>
#include <QString>
#include <exception>

namespace vesk
{

class HttpError : public std::exception
{
public:
    enum class Kind {
        Network, // no connection, reset, a body cut short or that does not decode ...
        Tls, // the secure connection failed: a certificate not trusted, no TLS where it was asked for
        Redirects, // more redirects than the request follows (a redirect loop)
        Timeout, // the request's time limit (total, or inactivity for downloads) ran out
        Aborted, // the client was closed while the request was in flight, or before it started
        TooLarge, // the body went past the request's size limit
        SinkFailed // a download could not write to its sink
    };

    HttpError(Kind kind, QString detail)
        : m_kind(kind)
        , m_detail(std::move(detail))
        , m_utf8(m_detail.toUtf8())
    {
    }

    Kind kind() const { return m_kind; }
    // Diagnostic text (Qt's error string or ours); never shown to users.
    const QString &detail() const { return m_detail; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    Kind m_kind;
    QString m_detail;
    QByteArray m_utf8;
};

} // namespace vesk
