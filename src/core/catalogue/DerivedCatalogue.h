#pragma once
// One loaded catalogue as the screens read it: its items, whichever their kind, and what stays the same
// until the next load, derived once: the items of each category, where each id sits, the 200 newest
// movies and the lower-case names the filter and the search compare with.

#include "catalogue/CatalogueItems.h"
#include "catalogue/Kind.h"
#include "models/Category.h"
#include "search/LowerNames.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <variant>

namespace vesk
{

class DerivedCatalogue
{
public:
    using Items = CatalogueItems;

    // How many of the newest movies "Recently added" holds.
    static constexpr int newestCount = 200;

    DerivedCatalogue(Items items, SharedList<Category> categories);

    Kind kind() const { return kindOf(m_items); }
    // Whether this was derived from exactly these lists (a reload brings new ones).
    bool isOf(const Items &items, const SharedList<Category> &categories) const;
    // Whether both are the very same list (not only equal items).
    static bool sameLists(const Items &left, const Items &right);

    int size() const;
    qint64 idAt(int index) const;
    QString nameAt(int index) const;
    // The logo, poster or cover address.
    QString imageAt(int index) const;
    // A channel's number; 0 for movies and series.
    qint64 numberAt(int index) const;
    // A movie's or series' rating as the service gives it; 0 for channels.
    double ratingAt(int index) const;
    const Items &items() const { return m_items; }

    const SharedList<Category> &categories() const { return m_categories; }
    // The positions of the items of a category, in catalogue order.
    QList<int> inCategory(const QString &categoryId) const { return m_byCategory.value(categoryId); }
    int countIn(const QString &categoryId) const { return int(m_byCategory.value(categoryId).size()); }
    // The positions of the items with this id, ascending.
    QList<int> positionsOf(qint64 id) const;
    // Movies only: the positions of the 200 newest by time added, newest first; equal times keep
    // catalogue order.
    const QList<int> &newest() const { return m_newest; }
    const LowerNames &lowerNames() const { return *m_lowerNames; }

private:
    Items m_items;
    SharedList<Category> m_categories;
    // Each list exactly as long as its category: a large catalogue's lists are kept as long as it is.
    QHash<QString, QList<int>> m_byCategory;
    // Every position, sorted by the id there, then by position: 4 bytes an item, the ids read from the
    // items themselves.
    QList<quint32> m_byId;
    QList<int> m_newest;
    std::shared_ptr<const LowerNames> m_lowerNames;
};

} // namespace vesk
