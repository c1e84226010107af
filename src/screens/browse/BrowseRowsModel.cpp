/*
 * Holds one BrowseRowModel per kind and exposes each as an object under a single role, so a
 * vertical list can nest the strips. The set of rows is fixed at construction; only their contents
 * change, through the row models themselves.
 */
#include "screens/browse/BrowseRowsModel.h"

namespace vesk::ui
{

BrowseRowsModel::BrowseRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Indexed by kind, so a row's position in the list equals its kind's value.
    for (Kind kind : allKinds)
        m_rows[kind] = new BrowseRowModel(kind, this);
}

void BrowseRowsModel::setAppState(AppState *state)
{
    for (BrowseRowModel *row : m_rows)
        row->setAppState(state);
}

int BrowseRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant BrowseRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != RowRole || !index.isValid())
        return {};
    return index.row() < int(m_rows.size()) ? QVariant::fromValue<QObject *>(m_rows.at(index.row())) : QVariant();
}

QHash<int, QByteArray> BrowseRowsModel::roleNames() const
{
    return { { RowRole, "content" } };
}

} // namespace vesk::ui
