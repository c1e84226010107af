/*
 * Derives everything in the constructor and only reads it afterwards, so a worker can build it and
 * hand it over as a pointer to const. Items are spoken of by their position in the list: the
 * category lists, the id index and the newest movies all hold positions, which the accessors turn
 * back into fields of the item.
 */
#include "catalogue/DerivedCatalogue.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace vesk
{

namespace
{

// Sorts positions, not movies, and only as far as needed: of 150,000 movies the first 200 places
// are put in order, of 50 all 50.
QList<int> newestOf(const SharedList<Movie> &movies)
{
    QList<int> order(movies.size());
    std::iota(order.begin(), order.end(), 0);
    const auto newer = [&movies](int a, int b) {
        const qint64 left = movies.at(a)->added;
        const qint64 right = movies.at(b)->added;
        // The position settles equal times, because a partial sort does not keep equal elements in
        // their order.
        return left != right ? left > right : a < b;
    };
    const qsizetype kept = std::min<qsizetype>(DerivedCatalogue::newestCount, order.size());
    std::partial_sort(order.begin(), order.begin() + kept, order.end(), newer);
    order.resize(kept);
    return order;
}

} // namespace

// For items with the ids 7, 3, 7 the id index becomes 1, 0, 2: the position of id 3 first, then
// both positions of id 7 in list order.
DerivedCatalogue::DerivedCatalogue(Items items, SharedList<Category> categories)
    : m_items(std::move(items))
    , m_categories(std::move(categories))
{
    std::visit(
        [this](const auto &list) {
            // The ids side by side only while sorting, so the comparisons stay within one array.
            std::vector<qint64> ids;
            ids.reserve(size_t(list.size()));
            m_byId.resize(list.size());
            for (int index = 0; index < list.size(); ++index) {
                const auto &item = *list.at(index);
                ids.push_back(item.id);
                m_byId[index] = quint32(index);
                m_byCategory[item.categoryId].append(index);
            }
            const auto byId = [&ids](quint32 a, quint32 b) { return ids[a] != ids[b] ? ids[a] < ids[b] : a < b; };
            // A list that already comes in id order costs one pass and no sort.
            if (!std::is_sorted(m_byId.cbegin(), m_byId.cend(), byId))
                std::sort(m_byId.begin(), m_byId.end(), byId);
            m_lowerNames = LowerNames::of(list);
        },
        m_items);
    // Appending leaves spare room in each list, which is given back now that they are complete.
    for (QList<int> &positions : m_byCategory)
        positions.squeeze();
    if (const auto *movies = std::get_if<SharedList<Movie>>(&m_items))
        m_newest = newestOf(*movies);
}

bool DerivedCatalogue::isOf(const Items &items, const SharedList<Category> &categories) const
{
    // Compares addresses and lengths only, so it costs the same for any size. An equal list stored
    // elsewhere counts as a different one.
    return categories.constData() == m_categories.constData() && categories.size() == m_categories.size()
        && sameLists(items, m_items);
}

bool DerivedCatalogue::sameLists(const Items &left, const Items &right)
{
    if (left.index() != right.index())
        return false;
    return std::visit(
        [&right](const auto &list) {
            // The indexes were found equal above, so this get cannot throw.
            const auto &other = std::get<std::decay_t<decltype(list)>>(right);
            return list.constData() == other.constData() && list.size() == other.size();
        },
        left);
}

// The index is not checked here: it must be at least 0 and below size(), as for the other
// accessors by position.
QString DerivedCatalogue::nameAt(int index) const
{
    return std::visit([index](const auto &list) { return list.at(index)->name.toString(); }, m_items);
}

QString DerivedCatalogue::imageAt(int index) const
{
    return std::visit([index](const auto &list) { return imageOf(*list.at(index)); }, m_items);
}

qint64 DerivedCatalogue::numberAt(int index) const
{
    return std::visit([index](const auto &list) { return numberOf(*list.at(index)); }, m_items);
}

double DerivedCatalogue::ratingAt(int index) const
{
    return std::visit([index](const auto &list) { return ratingOf(*list.at(index)); }, m_items);
}

int DerivedCatalogue::size() const
{
    // The id index has one entry per item, so its length serves for every kind.
    return int(m_byId.size());
}

qint64 DerivedCatalogue::idAt(int index) const
{
    return std::visit([index](const auto &list) { return list.at(index)->id; }, m_items);
}

QList<int> DerivedCatalogue::positionsOf(qint64 id) const
{
    QList<int> positions;
    // A binary search that relies on the order made in the constructor. With the ids 7, 3, 7,
    // looking for 7 skips position 1 and collects 0 and 2; looking for 5 stops at an id of 7 and
    // returns an empty list.
    auto at = std::partition_point(
        m_byId.cbegin(), m_byId.cend(), [this, id](quint32 position) { return idAt(int(position)) < id; });
    for (; at != m_byId.cend() && idAt(int(*at)) == id; ++at)
        positions.append(int(*at));
    return positions;
}

} // namespace vesk
