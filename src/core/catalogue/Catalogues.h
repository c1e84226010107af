#pragma once
// The three catalogues of the open session, asked for by kind: their loading from the content source,
// the user's favourites and recently watched channels, and what each load derives for the screens
// (CatalogueDerivations). It lives on the user-interface thread and tells of every change with
// changed(), which the AppState passes on as its own. The three catalogues are made once and refilled
// for each session, so screens may keep references to them.

#include "catalogue/CatalogueDerivations.h"
#include "catalogue/DerivedCatalogue.h"
#include "catalogue/Kind.h"
#include "models/Catalogue.h"
#include "sources/ContentSource.h"
#include "state/IdSet.h"

#include <QCoroTask>
#include <QObject>
#include <memory>
#include <optional>

namespace vesk
{

class UserData;

class Catalogues : public QObject
{
    Q_OBJECT

public:
    // Favourites and recently watched channels are kept in `user`, which outlives this.
    explicit Catalogues(UserData &user, QObject *parent = nullptr);

    const Catalogue<LiveChannel> &live() const { return m_live; }
    const Catalogue<Movie> &movies() const { return m_movies; }
    const Catalogue<Series> &series() const { return m_series; }

    // What every catalogue has, whatever its kind.
    struct Status {
        bool loaded = false;
        bool loading = false;
        std::optional<QString> error;
        qint64 loadedAt = 0; // milliseconds since the Unix epoch; 0 before the first load
        qsizetype count = 0;
    };
    Status statusOf(Kind kind) const;
    DerivedCatalogue::Items itemsOf(Kind kind) const;
    const SharedList<Category> &categoriesOf(Kind kind) const;

    // Fills the catalogue of `kind` from `source`, unless it is loaded (and force is false) or loading.
    // Failures land in the catalogue's error and are never thrown, but for one that cannot be told.
    QCoro::Task<> load(Kind kind, std::shared_ptr<ContentSource> source, bool force);
    // Empties all three for another session (or none), without a notification; a load still running
    // for the session before leaves them alone.
    void reset();

    const IdSet &favourites(Kind kind) const;
    bool isFavourite(Kind kind, qint64 id) const { return favourites(kind).contains(id); }
    void toggleFavourite(Kind kind, qint64 id);
    // Most recent first, 30 at most. Not notified.
    const QList<qint64> &recentLive() const;
    void markWatchedLive(qint64 id);

    // What the loads derive, off the user-interface thread.
    CatalogueDerivations &derivations() { return m_derivations; }
    const CatalogueDerivations &derivations() const { return m_derivations; }

signals:
    void changed();

private:
    template <class Item>
    QCoro::Task<> _load(Catalogue<Item> &catalogue, std::shared_ptr<ContentSource> source, bool force);

    UserData &m_user;
    Catalogue<LiveChannel> m_live;
    Catalogue<Movie> m_movies;
    Catalogue<Series> m_series;
    // Counts the resets: a load begun before one sees the change after each wait and fills nothing.
    quint64 m_generation = 0;
    CatalogueDerivations m_derivations;
};

} // namespace vesk
