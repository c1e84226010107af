#include "screens/browse/BrowseRowModel.h"

#include "player/PlayItems.h"
#include "player/PlayerScreen.h"
#include "screens/details/DetailsRoute.h"

namespace vesk::ui
{

BrowseRowModel::BrowseRowModel(Kind kind, QObject *parent)
    : QAbstractListModel(parent)
    , m_kind(kind)
{
}

QString BrowseRowModel::title() const
{
    switch (m_kind) {
    case Live:
        return QStringLiteral("Channels");
    case Movies:
        return QStringLiteral("Movies");
    case Series:
        return QStringLiteral("Series");
    }
    return {};
}

QString BrowseRowModel::icon() const
{
    switch (m_kind) {
    case Live:
        return QStringLiteral("tv");
    case Movies:
        return QStringLiteral("movie");
    case Series:
        return QStringLiteral("series");
    }
    return {};
}

qsizetype BrowseRowModel::size() const
{
    switch (m_kind) {
    case Live:
        return m_channels.size();
    case Movies:
        return m_movies.size();
    case Series:
        return m_series.size();
    }
    return 0;
}

void BrowseRowModel::open(int index) const
{
    if (index < 0 || index >= size())
        return;
    switch (m_kind) {
    case Live:
        if (m_appState)
            PlayerScreen::open(liveItems(*m_appState, m_channels), index);
        return;
    case Movies:
        openMovieDetails(m_movies.at(index));
        return;
    case Series:
        openSeriesDetails(m_series.at(index));
        return;
    }
}

int BrowseRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(size());
}

QVariant BrowseRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= size())
        return {};
    const int row = index.row();
    switch (role) {
    case NameRole:
        switch (m_kind) {
        case Live:
            return m_channels.at(row)->name.toString();
        case Movies:
            return m_movies.at(row)->name.toString();
        case Series:
            return m_series.at(row)->name.toString();
        }
        return {};
    case ImageRole:
        switch (m_kind) {
        case Live:
            return m_channels.at(row)->icon.toString();
        case Movies:
            return m_movies.at(row)->icon.toString();
        case Series:
            return m_series.at(row)->cover.toString();
        }
        return {};
    case IdRole:
        switch (m_kind) {
        case Live:
            return m_channels.at(row)->id;
        case Movies:
            return m_movies.at(row)->id;
        case Series:
            return m_series.at(row)->id;
        }
        return {};
    default:
        return {};
    }
}

QHash<int, QByteArray> BrowseRowModel::roleNames() const
{
    return { { NameRole, "name" }, { ImageRole, "image" }, { IdRole, "itemId" } };
}

} // namespace vesk::ui
