#pragma once
// The state of the search screen: the typed query and, once it holds at least two letters, the first
// 60 channels, movies and series whose names contain it, found again at every keystroke and every
// change of the AppState. The query lives as long as the screen.

#include "base/state/ViewModel.h"
#include "screens/browse/BrowseRowsModel.h"

#include <QObject>
#include <QQuickItem>
#include <QtQmlIntegration>

namespace vesk::ui
{

class SearchState : public vesk::ui::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(vesk::ui::BrowseRowsModel *rows READ rows CONSTANT)

public:
    explicit SearchState(QObject *parent = nullptr);

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool active() const { return m_active; }
    BrowseRowsModel *rows() const { return m_rows; }

    // Loads the catalogues once `screen` has drawn its first frame. Only the first call counts.
    Q_INVOKABLE void startAfterFirstFrame(QQuickItem *screen);

signals:
    void queryChanged();
    void activeChanged();

private:
    void appStateReplaced(AppState *previous) override;
    void refresh() override;

    QString m_query;
    bool m_active = false;
    BrowseRowsModel *m_rows;
    bool m_started = false;
};

} // namespace vesk::ui
