#include "sources/m3u/Playlist.h"

#include "net/ArrivingBody.h"
#include "sources/m3u/Classify.h"
#include "sources/m3u/EpisodeTitle.h"
#include "sources/m3u/FreeIds.h"
#include "sources/m3u/M3uParser.h"
#include "sources/m3u/StableId.h"
#include "sources/m3u/UrlPath.h"

#include <QScopeGuard>
#include <algorithm>

namespace vesk
{

namespace
{

// Categories of one kind, made from group names in order of first appearance.
class CategoryMaker
{
public:
    CategoryMaker(M3uKind kind, SharedList<Category> &categories, QHash<QString, QString> &names)
        : m_prefix(kindName(kind) + u'-')
        , m_categories(categories)
        , m_names(names)
    {
    }

    QString idFor(const QString &entryGroup)
    {
        // Entries of one group usually follow each other.
        if (!m_lastId.isNull() && entryGroup == m_lastGroup)
            return m_lastId;
        const QString group = entryGroup.isEmpty() ? QStringLiteral("Uncategorized") : entryGroup;
        QString id = m_ids.value(group);
        if (id.isNull()) {
            id = m_prefix + QString::number(m_ids.size() + 1);
            m_names.insert(id, group);
            m_categories.append(share(Category { id, group }));
            m_ids.insert(group, id);
        }
        m_lastGroup = entryGroup;
        m_lastId = id;
        return id;
    }

private:
    QString m_prefix;
    SharedList<Category> &m_categories;
    QHash<QString, QString> &m_names;
    QHash<QString, QString> m_ids;
    QString m_lastGroup;
    QString m_lastId;
};

// Id to map key; function objects rather than function pointers, so that the calls inline.
constexpr auto asNumber = [](qint64 id) { return id; };
constexpr auto asText = [](qint64 id) { return QString::number(id); };

// Extensions repeat (mp4, mkv, ...), so equal ones share one string.
class Extensions
{
public:
    QString operator()(const AddressPath &path)
    {
        const QString extension = path.extension();
        if (extension.isEmpty())
            return QStringLiteral("mp4");
        for (const QString &known : m_known) {
            if (known == extension)
                return known;
        }
        if (m_known.size() < 16)
            m_known.append(extension);
        return extension;
    }

private:
    QList<QString> m_known;
};

// Series are keyed by their category and lower-cased show name; episodes of one show usually follow
// each other, so the last key is kept.
class SeriesKeys
{
public:
    qint64 operator()(const QString &categoryId, const QString &show)
    {
        if (categoryId != m_categoryId || show != m_show) {
            m_categoryId = categoryId;
            m_show = show;
            m_key = stableId(QString(categoryId + u'|' + show.toLower()));
        }
        return m_key;
    }

private:
    QString m_categoryId;
    QString m_show;
    qint64 m_key = 0;
};

SharedList<Episode> &seasonIn(SeasonList &seasons, qint64 season)
{
    for (auto &entry : seasons) {
        if (entry.first == season)
            return entry.second;
    }
    seasons.append(std::pair(season, SharedList<Episode>()));
    return seasons.back().second;
}

} // namespace

// What building keeps between batches; it refers to the playlist's own lists and maps.
struct PlaylistBuilder::State {
    Playlist playlist;
    CategoryMaker liveGroups { M3uKind::live, playlist.liveCategories, playlist.categoryNames };
    CategoryMaker movieGroups { M3uKind::movie, playlist.vodCategories, playlist.categoryNames };
    CategoryMaker seriesGroups { M3uKind::episode, playlist.seriesCategories, playlist.categoryNames };
    Extensions extensionOf;
    SeriesKeys seriesKey;
    QHash<qint64, Shared<Series>> seriesByKey;
    FreeIds<qint64, decltype(asNumber)> liveIds { playlist.liveUrls, asNumber };
    FreeIds<qint64, decltype(asNumber)> movieIds { playlist.movieUrls, asNumber };
    FreeIds<QString, decltype(asText)> episodeIds { playlist.episodeUrls, asText };
    qsizetype added = 0; // entries so far
};

namespace
{

// Room for `more` items beyond `size`: exact for the first batch, geometric after, so that batch after
// batch never copies a list or map again and again.
template <class Container> void makeRoom(Container &container, qsizetype size, qsizetype more)
{
    if (size + more > container.capacity())
        container.reserve(size == 0 ? more : std::max(size + more, 2 * container.capacity()));
}

} // namespace

PlaylistBuilder::PlaylistBuilder()
    : m_state(std::make_unique<State>())
{
}

PlaylistBuilder::~PlaylistBuilder() = default;

void PlaylistBuilder::add(const QList<M3uEntry> &entries)
{
    State &s = *m_state;
    Playlist &playlist = s.playlist;

    // Kinds first, so that every list and map is allocated before the entries go in.
    QList<M3uKind> kinds;
    kinds.reserve(entries.size());
    qsizetype counts[3] = { 0, 0, 0 };
    for (const M3uEntry &entry : entries) {
        kinds.append(classify(AddressPath(entry.url), entry.name));
        ++counts[int(kinds.back())];
    }
    makeRoom(playlist.live, playlist.live.size(), counts[int(M3uKind::live)]);
    makeRoom(playlist.liveUrls, playlist.liveUrls.size(), counts[int(M3uKind::live)]);
    makeRoom(playlist.movies, playlist.movies.size(), counts[int(M3uKind::movie)]);
    makeRoom(playlist.movieUrls, playlist.movieUrls.size(), counts[int(M3uKind::movie)]);
    makeRoom(playlist.movieById, playlist.movieById.size(), counts[int(M3uKind::movie)]);
    makeRoom(playlist.episodeUrls, playlist.episodeUrls.size(), counts[int(M3uKind::episode)]);

    for (qsizetype i = 0; i < entries.size(); ++i, ++s.added) {
        const M3uEntry &entry = entries[i];
        if (!entry.headers.isEmpty())
            playlist.headers.insert(entry.url, entry.headers);
        switch (kinds[i]) {
        case M3uKind::live: {
            const qint64 id = s.liveIds.add(stableId(entry.url), entry.url);
            playlist.live.append(share(
                LiveChannel { id, entry.name, entry.logo, s.liveGroups.idFor(entry.group), playlist.live.size() + 1 }));
            break;
        }
        case M3uKind::movie: {
            const qint64 id = s.movieIds.add(stableId(entry.url), entry.url);
            playlist.movies.append(share(Movie { id, entry.name, entry.logo, s.movieGroups.idFor(entry.group),
                s.extensionOf(AddressPath(entry.url)), 0.0, s.added }));
            playlist.movieById.insert(id, playlist.movies.back());
            break;
        }
        case M3uKind::episode: {
            EpisodeParts parts = episodeParts(entry.name);
            const QString categoryId = s.seriesGroups.idFor(entry.group);
            const qint64 key = s.seriesKey(categoryId, parts.show);
            Shared<Series> &series = s.seriesByKey[key];
            if (!series) {
                series = share(Series { key, std::move(parts.show), entry.logo, categoryId, QString(),
                    playlist.categoryNames.value(categoryId), 0.0, QString() });
                playlist.series.append(series);
            }
            SharedList<Episode> &season = seasonIn(playlist.episodes[key], parts.season);
            const QString id = s.episodeIds.add(stableId(entry.url), entry.url);
            season.append(share(Episode { id, parts.season, parts.episode >= 1 ? parts.episode : season.size() + 1,
                entry.name, s.extensionOf(AddressPath(entry.url)), QString(), entry.logo, QString() }));
            break;
        }
        }
    }
}

Playlist PlaylistBuilder::take()
{
    Playlist playlist = std::move(m_state->playlist);
    m_state = std::make_unique<State>();
    for (SeasonList &seasons : playlist.episodes) {
        for (auto &season : seasons) {
            std::stable_sort(season.second.begin(), season.second.end(),
                [](const Shared<Episode> &a, const Shared<Episode> &b) { return a->episodeNum < b->episodeNum; });
        }
    }
    return playlist;
}

Playlist Playlist::fromEntries(const QList<M3uEntry> &entries)
{
    PlaylistBuilder builder;
    builder.add(entries);
    return builder.take();
}

Playlist _parseBytes(QByteArrayView body)
{
    return Playlist::fromEntries(parseM3uUtf8(body));
}

Playlist _parseArriving(ArrivingBody &body)
{
    // Pieces small enough that the download is never held up long by the reading of one, and never more
    // than the download may run ahead of the reader.
    const qint64 piece = std::min(qint64(128 * 1024), body.backlog() / 2);
    const auto gone = qScopeGuard([&] { body.readerGone(); });
    PlaylistBuilder builder;
    quint64 attempt = 0;
    qint64 from = 0; // the first byte not read yet
    qint64 waitPast = piece;
    for (;;) {
        QList<M3uEntry> entries;
        bool last = false;
        bool newer = false;
        body.whenPast(attempt, waitPast, [&](ArrivingBody::Window &window) {
            if (window.attempt != attempt) {
                attempt = window.attempt;
                newer = true;
                return;
            }
            last = window.complete;
            from
                += readM3uEntries(QByteArrayView(window.data + (from - window.base), window.end - from), last, entries);
            window.release(from);
            // A line longer than the backlog, or no entry at all (no playlist): the download must not wait.
            const qint64 unread = window.end - from;
            if (unread >= body.backlog() / 2)
                window.keepAll();
            waitPast = window.end + std::max(piece, unread);
        });
        if (newer) { // a later attempt: its body is read from its start
            builder.take();
            from = 0;
            waitPast = piece;
            continue;
        }
        builder.add(entries);
        if (last)
            return builder.take();
    }
}

Playlist _parseBytes(QByteArray &&body)
{
    const QList<M3uEntry> entries = [bytes = std::move(body)] { return parseM3uUtf8(bytes); }();
    return Playlist::fromEntries(entries);
}

} // namespace vesk
