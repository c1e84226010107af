#pragma once
// The state of the sign-in screen: which kind of service the user connects (an Xtream account or an
// M3U playlist), whether a sign-in is running and the failure to show. It builds the Session from the
// fields and hands it to AppState.signIn; on success AppState notifies and the root moves on.

#include "base/state/ViewModel.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace vesk
{
struct Session;
} // namespace vesk

namespace vesk::ui
{

class SignInState : public vesk::ui::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool playlist READ playlist WRITE setPlaylist NOTIFY playlistChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit SignInState(QObject *parent = nullptr);

    bool playlist() const { return m_playlist; }
    void setPlaylist(bool playlist);
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

    // Each does nothing while a sign-in is running; a missing field is reported without a request.
    Q_INVOKABLE void signInXtream(const QString &server, const QString &username, const QString &password);
    Q_INVOKABLE void signInPlaylist(const QString &address);

    // Our own sentences, for what the service's messages do not cover.
    static QString missingAccountText();
    static QString missingAddressText();
    static QString failureText();

signals:
    void playlistChanged();
    void busyChanged();
    void errorChanged();

private:
    void run(Session session);
    void setBusy(bool busy);
    void setError(const QString &error);

    bool m_playlist = false;
    bool m_busy = false;
    QString m_error;
};

} // namespace vesk::ui
