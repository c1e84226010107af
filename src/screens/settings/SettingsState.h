#pragma once
// The state of the settings screen: its rows, brought up to date on every change of the AppState, and
// what the rows do (the next live stream format, a reload with its message, the sign-out that closes
// every page above the root). The dialogs themselves are the screen's.

#include "screens/settings/SettingsTexts.h"
#include "state/AppState.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration>

namespace vesk::ui
{

class SettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // Each row as a map: key, icon, title, value, action.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // The rows' keys in order; changes only when the kind of session does.
    Q_PROPERTY(QStringList rowKeys READ rowKeys NOTIFY rowKeysChanged)
    Q_PROPERTY(QString footer READ footer CONSTANT)
    Q_PROPERTY(QString aboutVersion READ aboutVersion CONSTANT)

public:
    explicit SettingsState(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);
    QVariantList rows() const;
    QStringList rowKeys() const;
    QList<settings::Row> rowList() const { return m_rows; }
    QString footer() const { return settings::footerLine(); }
    QString aboutVersion() const { return settings::aboutVersionLine(); }

    // The facts the rows are made from.
    static settings::SessionFacts factsOf(const AppState &state);

    // Moves the live stream format on to the next one in the cycle.
    Q_INVOKABLE void nextFormat();
    // Tells the user what is being reloaded (messageRequested), reloads all three catalogues, then tells
    // that it has ended and whether something failed.
    Q_INVOKABLE void reload();
    // How many reloads this screen has begun.
    int reloadCount() const { return m_reloadCount; }
    // Signs out; once that is done, closes every page above the root while this screen is still there.
    Q_INVOKABLE void signOut();

signals:
    void appStateChanged();
    void rowsChanged();
    void rowKeysChanged();
    void messageRequested(const QString &text);

private:
    void refresh();

    QPointer<AppState> m_appState;
    QList<settings::Row> m_rows;
    int m_reloadCount = 0;
};

} // namespace vesk::ui
