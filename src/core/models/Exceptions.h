/*
 * The base class holds the sentence as a QString and as UTF-8; the derived classes add only a type
 * to catch by.
 */
#pragma once
// Failures a user may read. Each carries one complete sentence; its text form is that sentence alone.

#include <QByteArray>
#include <QString>
#include <exception>

namespace vesk
{

class UserFacingException : public std::exception
{
public:
    explicit UserFacingException(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    {
    }
    const QString &message() const { return m_message; }
    QString toString() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    // Must stay declared before m_utf8, which is built from it after the constructor's argument
    // has been moved away.
    QString m_message;
    // Kept as a member because what() returns a pointer into it, valid only while the exception
    // lives.
    QByteArray m_utf8;
};

class XtreamException : public UserFacingException
{
    using UserFacingException::UserFacingException;
};

class PlaylistException : public UserFacingException
{
    using UserFacingException::UserFacingException;
};

class LoginException : public UserFacingException
{
    using UserFacingException::UserFacingException;
};

class PanelException : public UserFacingException
{
    using UserFacingException::UserFacingException;
};

class GuideException : public UserFacingException
{
    using UserFacingException::UserFacingException;
};

} // namespace vesk
