#pragma once
// The state of the search screen: the typed query and, once it holds at least two letters, the first
// 60 channels, movies and series whose names contain it, found again at every keystroke and every
// change of the AppState. The query lives as long as the screen.

#include "screens/browse/BrowseRowsModel.h"
#include "state/AppState.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

namespace vesk::ui
{

class SearchState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(vesk::ui::BrowseRowsModel *rows READ rows CONSTANT)

public:
    explicit SearchState(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool active() const { return m_active; }
    BrowseRowsModel *rows() const { return m_rows; }

    // Loads the catalogues once `screen` has drawn its first frame. Only the first call counts.
    Q_INVOKABLE void startAfterFirstFrame(QQuickItem *screen);

signals:
    void appStateChanged();
    void queryChanged();
    void activeChanged();

private:
    void refresh();

    QPointer<AppState> m_appState;
    QString m_query;
    bool m_active = false;
    BrowseRowsModel *m_rows;
    bool m_started = false;
};

} // namespace vesk::ui
