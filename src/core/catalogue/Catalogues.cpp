/*
 * Holds the three catalogues and sends each question by kind to the right one. A load marks its
 * catalogue as loading, awaits categories and items, fills it and emits changed(), which first
 * sets the derivations going. Each reset raises a generation number, by which a load still waiting
 * sees that its session is over.
 */
#include "catalogue/Catalogues.h"

#include "models/Exceptions.h"
#include "state/UserData.h"

#include <QDateTime>
#include <QPointer>

namespace vesk
{

namespace
{

// The two listings of the source that fill the catalogue of one kind of item.
template <class Item> struct Listings;
template <> struct Listings<LiveChannel> {
    static constexpr auto categories = &ContentSource::liveCategories;
    static constexpr auto items = &ContentSource::liveStreams;
};
template <> struct Listings<Movie> {
    static constexpr auto categories = &ContentSource::vodCategories;
    static constexpr auto items = &ContentSource::vodStreams;
};
template <> struct Listings<Series> {
    static constexpr auto categories = &ContentSource::seriesCategories;
    static constexpr auto items = &ContentSource::series;
};

// Empties in place, since screens keep references to the catalogue itself.
template <class Item> void empty(Catalogue<Item> &catalogue)
{
    catalogue.categories.clear();
    catalogue.items.clear();
    catalogue.loaded = false;
    catalogue.loading = false;
    catalogue.error.reset();
}

// Runs `visit` on the catalogue of `kind`: the one place that tells the three apart.
template <class Live, class Movies, class Series, class Visit>
decltype(auto) withCatalogue(Kind kind, Live &live, Movies &movies, Series &series, Visit &&visit)
{
    switch (kind) {
    case Kind::Movies:
        return visit(movies);
    case Kind::Series:
        return visit(series);
    case Kind::Live:
        break;
    }
    // Live is returned outside the switch, so every path returns a value.
    return visit(live);
}

} // namespace

Catalogues::Catalogues(UserData &user, QObject *parent)
    : QObject(parent)
    , m_user(user)
    , m_derivations(*this)
{
    // First, so that every listener of a change finds the derivation of new lists under way.
    connect(this, &Catalogues::changed, &m_derivations, &CatalogueDerivations::follow);
    // Derives the still empty lists at once, so current() has an empty catalogue to give before
    // the first load.
    m_derivations.follow();
}

Catalogues::Status Catalogues::statusOf(Kind kind) const
{
    return withCatalogue(kind, m_live, m_movies, m_series, [](const auto &catalogue) {
        return Status { catalogue.loaded, catalogue.loading, catalogue.error, catalogue.loadedAt,
            catalogue.items.size() };
    });
}

DerivedCatalogue::Items Catalogues::itemsOf(Kind kind) const
{
    return withCatalogue(kind, m_live, m_movies, m_series,
        [](const auto &catalogue) { return DerivedCatalogue::Items(catalogue.items); });
}

const SharedList<Category> &Catalogues::categoriesOf(Kind kind) const
{
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // reference handed on would dangle.
    return withCatalogue(kind, m_live, m_movies, m_series,
        [](const auto &catalogue) -> const SharedList<Category> & { return catalogue.categories; });
}

QCoro::Task<> Catalogues::load(Kind kind, std::shared_ptr<ContentSource> source, bool force)
{
    return withCatalogue(
        kind, m_live, m_movies, m_series, [&](auto &catalogue) { return _load(catalogue, std::move(source), force); });
}

template <class Item>
QCoro::Task<> Catalogues::_load(Catalogue<Item> &catalogue, std::shared_ptr<ContentSource> source, bool force)
{
    // A second load of a kind under way ends here, even when forced.
    if (!source || catalogue.loading || (catalogue.loaded && !force))
        co_return;
    QPointer<Catalogues> self(this);
    const quint64 generation = m_generation;
    // The answer of a source that has since been replaced or closed must not fill the catalogue of the
    // session that followed it.
    const auto stale = [&self, generation] { return !self || self->m_generation != generation; };

    catalogue.loading = true;
    catalogue.error.reset();
    emit changed();

    std::optional<QString> failure;
    std::exception_ptr unreadable;
    try {
        // Both listings are asked for before either is awaited, so the items need not wait for the
        // categories to arrive.
        auto categories = (*source.*Listings<Item>::categories)();
        auto items = (*source.*Listings<Item>::items)();
        SharedList<Category> newCategories = co_await std::move(categories);
        if (stale())
            co_return;
        catalogue.categories = std::move(newCategories);
        SharedList<Item> newItems = co_await std::move(items);
        if (stale())
            co_return;
        catalogue.items = std::move(newItems);
        catalogue.loaded = true;
        catalogue.loadedAt = QDateTime::currentMSecsSinceEpoch();
    } catch (const UserFacingException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        // Kept until the end instead of thrown on from here, so that loading is cleared and
        // changed() goes out first.
        unreadable = std::current_exception();
    }
    // Failures come through here too: one from an earlier session must neither show its error in
    // the new one nor clear the loading mark of a load begun since.
    if (stale())
        co_return;
    // Items and the loaded mark are untouched by a failure, so a forced reload that fails leaves
    // the earlier items on show beside the error.
    if (failure)
        catalogue.error = failure;
    catalogue.loading = false;
    emit changed();
    if (unreadable)
        std::rethrow_exception(unreadable);
}

void Catalogues::reset()
{
    // Running loads are not cancelled, only outdated. Since loading is cleared as well, the next
    // session can load at once without waiting for them.
    ++m_generation;
    empty(m_live);
    empty(m_movies);
    empty(m_series);
    // Called directly because no changed() goes out here; emptied lists are derived on the spot,
    // without a worker.
    m_derivations.follow();
}

const IdSet &Catalogues::favourites(Kind kind) const
{
    return m_user.favourites(kind);
}

void Catalogues::toggleFavourite(Kind kind, qint64 id)
{
    m_user.toggleFavourite(kind, id);
    // The derivations hear this too, but find the same lists and do nothing.
    emit changed();
}

const QList<qint64> &Catalogues::recentLive() const
{
    return m_user.recentLive();
}

void Catalogues::markWatchedLive(qint64 id)
{
    m_user.markWatchedLive(id);
}

} // namespace vesk
