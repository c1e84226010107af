#pragma once
// The state of the favourites screen: the favourite channels, movies and series, each in catalogue
// order (ids no longer in their catalogue are left out), brought up to date on every change of the
// AppState; and whether any catalogue is still loading.

#include "base/state/ViewModel.h"
#include "screens/browse/BrowseRowsModel.h"

#include <QObject>
#include <QQuickItem>
#include <QtQmlIntegration>

namespace vesk::ui
{

class FavoritesState : public vesk::ui::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::ui::BrowseRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    explicit FavoritesState(QObject *parent = nullptr);

    BrowseRowsModel *rows() const { return m_rows; }
    bool loading() const { return m_loading; }

    // Loads the catalogues once `screen` has drawn its first frame. Only the first call counts.
    Q_INVOKABLE void startAfterFirstFrame(QQuickItem *screen);

signals:
    void loadingChanged();

private:
    void appStateReplaced(AppState *previous) override;
    void refresh() override;

    BrowseRowsModel *m_rows;
    bool m_loading = false;
    bool m_started = false;
};

} // namespace vesk::ui
