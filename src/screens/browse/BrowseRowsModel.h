#pragma once
// The three rows of the favourites and search screens, always channels, movies, series: the model of
// the screens' vertical list.

#include "screens/browse/BrowseRowModel.h"

#include <QAbstractListModel>
#include <QtQmlIntegration>
#include <array>

namespace vesk::ui
{

class BrowseRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows are made by the favourites and search states.")

public:
    enum Role { RowRole = Qt::UserRole + 1 };

    explicit BrowseRowsModel(QObject *parent = nullptr);

    void setAppState(AppState *state);
    BrowseRowModel &row(Kind kind) { return *m_rows.at(kind); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // By kind.
    std::array<BrowseRowModel *, 3> m_rows;
};

} // namespace vesk::ui
