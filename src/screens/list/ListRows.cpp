/*
 * Turns a catalogue and the user's favourite and recent ids into sidebar entries and lists of
 * catalogue positions. A list screen takes entryRows() for the chosen entry and narrows the result
 * with filterRows(), which keeps its order. The functions hold no state; the entry ids "all",
 * "fav", "recent" and "new" tie them together.
 */
#include "screens/list/ListRows.h"

#include "screens/list/ListTexts.h"

#include <algorithm>
#include <numeric>

namespace vesk::ui::list
{

QList<SidebarEntry> sidebarEntries(const DerivedCatalogue &catalogue, qsizetype favourites, qsizetype recent)
{
    const Kind kind = catalogue.kind();
    QList<SidebarEntry> entries;
    // Room for "all", "fav" and the one extra entry that live channels or movies have.
    entries.reserve(catalogue.categories().size() + 3);
    entries.append({ QStringLiteral("all"), QStringLiteral("All"), catalogue.size(), iconOf(kind) });
    entries.append({ QStringLiteral("fav"), QStringLiteral("Favorites"), favourites, QStringLiteral("heart") });
    if (kind == Kind::Live)
        entries.append(
            { QStringLiteral("recent"), QStringLiteral("Recently watched"), recent, QStringLiteral("time") });
    if (kind == Kind::Movies)
        entries.append({ QStringLiteral("new"), QStringLiteral("Recently added"),
            std::min<qsizetype>(catalogue.size(), DerivedCatalogue::newestCount), QStringLiteral("star") });
    for (const Shared<Category> &category : catalogue.categories())
        entries.append({ category->id, category->name, catalogue.countIn(category->id), {} });
    return entries;
}

bool inCatalogueOrder(Kind kind, const QString &category)
{
    // "recent" is special only for live channels and "new" only for movies; for other kinds they
    // are ordinary category ids. entryRows() makes the same distinction, and the two must agree,
    // or the grid would search unsorted rows as sorted ones.
    if (kind == Kind::Live)
        return category != QLatin1String("recent");
    return kind != Kind::Movies || category != QLatin1String("new");
}

QList<int> entryRows(
    const DerivedCatalogue &catalogue, const QString &category, const IdSet &favourites, const QList<qint64> &recent)
{
    if (category == QLatin1String("all")) {
        QList<int> rows(catalogue.size());
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    if (category == QLatin1String("fav")) {
        QList<int> rows;
        for (qint64 id : favourites)
            rows.append(catalogue.positionsOf(id));
        // The ids come in the set's order, so their positions need sorting to be in catalogue
        // order. An id with no position in the catalogue adds no row.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    if (category == QLatin1String("recent")) {
        QList<int> rows;
        if (catalogue.kind() != Kind::Live)
            return catalogue.inCategory(category);
        for (qint64 id : recent) {
            // Only the first position is taken, so a recent id that stands at several places in
            // the catalogue gives one row.
            const QList<int> positions = catalogue.positionsOf(id);
            if (!positions.isEmpty())
                rows.append(positions.first());
        }
        return rows;
    }
    if (category == QLatin1String("new") && catalogue.kind() == Kind::Movies)
        return catalogue.newest();
    return catalogue.inCategory(category);
}

QList<int> filterRows(const DerivedCatalogue &catalogue, const QList<int> &rows, const QString &lowerQuery)
{
    if (lowerQuery.isEmpty())
        return rows;
    const LowerNames &names = catalogue.lowerNames();
    // Only the names are lowered beforehand, so the query must arrive in lower case; a row here is
    // a catalogue position, which the lowered names are indexed by.
    const QByteArray needle = lowerQuery.toUtf8();
    QList<int> kept;
    for (int row : rows) {
        if (names.contains(row, needle))
            kept.append(row);
    }
    return kept;
}

} // namespace vesk::ui::list
