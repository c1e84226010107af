/*
 * Serves one kind of catalogue item to a strip of cards and routes a chosen card to the player or
 * a details screen. The items sit in a variant holding one list type per kind; show() replaces it
 * as a whole, and data() and open() look inside it to find the type at hand. The kind is fixed at
 * construction and also picks the title and icon.
 */
#include "screens/browse/BrowseRowModel.h"

#include "player/PlayItems.h"
#include "player/PlayerScreen.h"
#include "screens/details/DetailsRoute.h"

#include <array>

namespace vesk::ui
{

namespace
{

// By kind.
const std::array<QString, 3> titles
    = { QStringLiteral("Channels"), QStringLiteral("Movies"), QStringLiteral("Series") };
const std::array<QString, 3> icons = { QStringLiteral("tv"), QStringLiteral("movie"), QStringLiteral("series") };

} // namespace

BrowseRowModel::BrowseRowModel(Kind kind, QObject *parent)
    : QAbstractListModel(parent)
    , m_kind(kind)
    , m_items(noItems(kind))
{
}

QString BrowseRowModel::title() const
{
    return titles.at(m_kind);
}

QString BrowseRowModel::icon() const
{
    return icons.at(m_kind);
}

void BrowseRowModel::show(const CatalogueItems &items)
{
    // The kind never changes after construction, so a list of another kind would appear under the
    // wrong title and icon.
    Q_ASSERT(kindOf(items) == m_kind);
    if (items == m_items)
        return;
    // A full reset makes views drop their cards, which is why equal lists return above. The new
    // items must be stored between begin and end.
    beginResetModel();
    m_items = items;
    endResetModel();
    emit countChanged();
}

void BrowseRowModel::open(int index) const
{
    if (index < 0 || index >= count())
        return;
    if (const auto *channels = std::get_if<SharedList<LiveChannel>>(&m_items)) {
        // Building the player's list needs the AppState, so without one a channel does not open;
        // movies and series open regardless.
        if (m_appState)
            PlayerScreen::open(liveItems(*m_appState, *channels), index);
    } else if (const auto *movies = std::get_if<SharedList<Movie>>(&m_items)) {
        openMovieDetails(movies->at(index));
    } else if (const auto *series = std::get_if<SharedList<vesk::Series>>(&m_items)) {
        openSeriesDetails(series->at(index));
    }
}

int BrowseRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant BrowseRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return std::visit([row](const auto &list) { return list.at(row)->name.toString(); }, m_items);
    case ImageRole:
        return std::visit([row](const auto &list) { return imageOf(*list.at(row)); }, m_items);
    case IdRole:
        // Wrapped in a QVariant inside the lambda because std::visit needs the same return type
        // for each list type.
        return std::visit([row](const auto &list) { return QVariant::fromValue(list.at(row)->id); }, m_items);
    default:
        return {};
    }
}

QHash<int, QByteArray> BrowseRowModel::roleNames() const
{
    return { { NameRole, "name" }, { ImageRole, "image" }, { IdRole, "itemId" } };
}

} // namespace vesk::ui
