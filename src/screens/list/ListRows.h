#pragma once
// Which items a list screen shows: the sidebar's entries with their counts, and the shown list of an
// entry (positions in the catalogue) narrowed by the name filter.

#include "catalogue/DerivedCatalogue.h"
#include "state/IdSet.h"

#include <QList>
#include <QString>

namespace vesk::ui::list
{

struct SidebarEntry {
    QString id;
    QString name;
    qsizetype count = 0;
    QString icon; // empty: none

    bool operator==(const SidebarEntry &) const = default;
};

// "All", "Favorites", "Recently watched" (live) or "Recently added" (movies), then every category in
// catalogue order with its number of items. Favourites and recently watched ids count whether or not the
// catalogue still holds them.
QList<SidebarEntry> sidebarEntries(const DerivedCatalogue &catalogue, qsizetype favourites, qsizetype recent);

// The items of the entry `category`, before the filter: favourites and a category's items in catalogue
// order, recently watched channels most recent first, the newest movies newest first.
QList<int> entryRows(
    const DerivedCatalogue &catalogue, const QString &category, const IdSet &favourites, const QList<qint64> &recent);
// Whether the rows of `category` come in catalogue order.
bool inCatalogueOrder(Kind kind, const QString &category);

// The rows whose name in lower case contains `lowerQuery` (not trimmed); all of them when it is empty.
QList<int> filterRows(const DerivedCatalogue &catalogue, const QList<int> &rows, const QString &lowerQuery);

} // namespace vesk::ui::list
