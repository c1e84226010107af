#pragma once
// Waits until the app's AppState has opened its session, loads the live channels and the movies, and
// then either opens the player at once (--open) or shows a small page with buttons that open it.

#include <QCoroTask>
#include <QObject>
#include <QPointer>

class QQuickWindow;

namespace vesk
{

class AppState;

class PreviewLauncher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString liveLabel READ liveLabel NOTIFY loaded)
    Q_PROPERTY(QString movieLabel READ movieLabel NOTIFY loaded)

public:
    // open: "live", "movie" or empty (the page with the buttons).
    PreviewLauncher(AppState *state, QQuickWindow *window, QString open, int channel, QObject *parent = nullptr);

    QString liveLabel() const;
    QString movieLabel() const;
    Q_INVOKABLE void openLive(int index);
    Q_INVOKABLE void openMovie();

signals:
    void loaded();

private:
    QCoro::Task<> run();

    QPointer<AppState> m_state;
    QPointer<QQuickWindow> m_window;
    QString m_open;
    int m_channel;
};

} // namespace vesk
