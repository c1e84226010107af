#pragma once
// The state of the settings screen: its rows, brought up to date on every change of the AppState, and
// what the rows do (the next live stream format, a reload with its message, the sign-out that closes
// every page above the root). The dialogs themselves are the screen's.

#include "base/state/ViewModel.h"
#include "screens/settings/SettingsTexts.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

namespace vesk::ui
{

class SettingsState : public vesk::ui::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Each row as a map: key, icon, title, value, action.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // The rows' keys in order; changes only when the kind of session does.
    Q_PROPERTY(QStringList rowKeys READ rowKeys NOTIFY rowKeysChanged)
    Q_PROPERTY(QString footer READ footer CONSTANT)
    Q_PROPERTY(QString aboutVersion READ aboutVersion CONSTANT)
    Q_PROPERTY(QString thirdPartyNotices READ thirdPartyNotices CONSTANT)

public:
    explicit SettingsState(QObject *parent = nullptr);

    QVariantList rows() const;
    QStringList rowKeys() const;
    QList<settings::Row> rowList() const { return m_rows; }
    QString footer() const { return settings::footerLine(); }
    QString aboutVersion() const { return settings::aboutVersionLine(); }
    QString thirdPartyNotices() const { return settings::thirdPartyNotices(); }

    // The facts the rows are made from.
    static settings::SessionFacts factsOf(const AppState &state);

    // Moves the live stream format on to the next one in the cycle.
    Q_INVOKABLE void nextFormat();
    // Moves a preferred language of the player on to the next one in the cycle.
    Q_INVOKABLE void nextAudioLanguage();
    Q_INVOKABLE void nextSubtitleLanguage();
    // Tells the user what is being reloaded (messageRequested), reloads all three catalogues, then tells
    // that it has ended and whether something failed.
    Q_INVOKABLE void reload();
    // How many reloads this screen has begun.
    int reloadCount() const { return m_reloadCount; }
    // Signs out; once that is done, closes every page above the root while this screen is still there.
    Q_INVOKABLE void signOut();
    // What Enter or a click on the row `key` does: the format and language rows move on, the reload row
    // reloads, the about and sign-out rows ask the screen for their dialogs; a row without an action, or one
    // the screen does not show, does nothing.
    Q_INVOKABLE void activate(const QString &key);

signals:
    void rowsChanged();
    void rowKeysChanged();
    void messageRequested(const QString &text);
    void aboutRequested();
    // Sign-out asks first; the screen's dialog calls signOut() on "yes".
    void signOutConfirmRequested();

private:
    void refresh() override;

    QList<settings::Row> m_rows;
    int m_reloadCount = 0;
};

} // namespace vesk::ui
