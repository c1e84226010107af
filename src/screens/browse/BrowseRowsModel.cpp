#include "screens/browse/BrowseRowsModel.h"

namespace vesk::ui
{

BrowseRowsModel::BrowseRowsModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_live(new BrowseRowModel(BrowseRowModel::Live, this))
    , m_movies(new BrowseRowModel(BrowseRowModel::Movies, this))
    , m_series(new BrowseRowModel(BrowseRowModel::Series, this))
{
}

void BrowseRowsModel::setAppState(AppState *state)
{
    m_live->setAppState(state);
    m_movies->setAppState(state);
    m_series->setAppState(state);
}

int BrowseRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant BrowseRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != RowRole || !index.isValid())
        return {};
    BrowseRowModel *const rows[] = { m_live, m_movies, m_series };
    return index.row() < 3 ? QVariant::fromValue<QObject *>(rows[index.row()]) : QVariant();
}

QHash<int, QByteArray> BrowseRowsModel::roleNames() const
{
    return { { RowRole, "content" } };
}

} // namespace vesk::ui
