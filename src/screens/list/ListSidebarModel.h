#pragma once
// The entries of a list screen's sidebar with their counts and the selection mark. A new catalogue
// resets it; a changed count or selection changes only its entry.

#include "screens/list/ListRows.h"

#include <QAbstractListModel>

namespace vesk::ui
{

class ListSidebarModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, CountRole, IconRole, SelectedRole };

    explicit ListSidebarModel(QObject *parent = nullptr);

    // Takes the entries; an unchanged list of entries keeps its rows, a changed count changes its row.
    void setEntries(const QList<list::SidebarEntry> &entries);
    // Marks the entry `id`, or the first when none has it.
    void select(const QString &id);
    // The marked entry's name.
    QString selectedName() const;
    // The marked entry's row.
    int selectedRow() const { return m_selected; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    int rowOf(const QString &id) const;

    QList<list::SidebarEntry> m_entries;
    QString m_selectedId;
    int m_selected = 0;
};

} // namespace vesk::ui
