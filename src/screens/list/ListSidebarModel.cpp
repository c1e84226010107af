/*
 * Holds the sidebar entries and derives the selection mark from one row number. The selected id is
 * remembered beside that row, so setEntries() can find the entry again after a reset, while
 * select() only moves the mark. Entries with the same ids and names in the same order keep their
 * rows.
 */
#include "screens/list/ListSidebarModel.h"

namespace vesk::ui
{

ListSidebarModel::ListSidebarModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ListSidebarModel::setEntries(const QList<list::SidebarEntry> &entries)
{
    // The comparison goes index by index, so entries that merely swap places cause a reset too.
    bool sameRows = entries.size() == m_entries.size();
    for (qsizetype i = 0; sameRows && i < entries.size(); ++i)
        sameRows = entries.at(i).id == m_entries.at(i).id && entries.at(i).name == m_entries.at(i).name;
    if (!sameRows) {
        beginResetModel();
        m_entries = entries;
        // Looked up before the reset ends, so views that read the rows again find the mark on the
        // right entry.
        m_selected = rowOf(m_selectedId);
        endResetModel();
        return;
    }
    for (int row = 0; row < entries.size(); ++row) {
        // Ids and names are equal at this point, so a difference can only lie in the count or the
        // icon.
        if (entries.at(row) != m_entries.at(row)) {
            m_entries[row] = entries.at(row);
            emit dataChanged(index(row), index(row));
        }
    }
}

void ListSidebarModel::select(const QString &id)
{
    // Stored before the early return and even when no entry has it, so entries that arrive later
    // can still be matched to it.
    m_selectedId = id;
    const int row = rowOf(id);
    if (row == m_selected)
        return;
    const int old = m_selected;
    m_selected = row;
    // An empty model also has row 0 as its selection, which is no row to announce.
    if (old < m_entries.size())
        emit dataChanged(index(old), index(old), { SelectedRole });
    if (row < m_entries.size())
        emit dataChanged(index(row), index(row), { SelectedRole });
}

QString ListSidebarModel::selectedName() const
{
    return m_selected < m_entries.size() ? m_entries.at(m_selected).name : QString();
}

int ListSidebarModel::rowOf(const QString &id) const
{
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_entries.at(row).id == id)
            return row;
    }
    return 0;
}

int ListSidebarModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ListSidebarModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const list::SidebarEntry &entry = m_entries.at(index.row());
    switch (role) {
    case IdRole:
        return entry.id;
    case Qt::DisplayRole:
    case NameRole:
        return entry.name;
    case CountRole:
        return entry.count;
    case IconRole:
        return entry.icon;
    case SelectedRole:
        return index.row() == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> ListSidebarModel::roleNames() const
{
    return {
        { IdRole, "entryId" },
        { NameRole, "name" },
        { CountRole, "count" },
        { IconRole, "icon" },
        { SelectedRole, "selected" },
    };
}

} // namespace vesk::ui
