#include "sources/m3u/Playlist.h"

#include "sources/m3u/Classify.h"
#include "sources/m3u/EpisodeTitle.h"
#include "sources/m3u/FreeIds.h"
#include "sources/m3u/M3uParser.h"
#include "sources/m3u/StableId.h"
#include "sources/m3u/UrlPath.h"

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

Playlist Playlist::fromEntries(const QList<M3uEntry> &entries)
{
    Playlist playlist;
    CategoryMaker liveGroups(M3uKind::live, playlist.liveCategories, playlist.categoryNames);
    CategoryMaker movieGroups(M3uKind::movie, playlist.vodCategories, playlist.categoryNames);
    CategoryMaker seriesGroups(M3uKind::episode, playlist.seriesCategories, playlist.categoryNames);
    Extensions extensionOf;
    SeriesKeys seriesKey;
    QHash<qint64, Shared<Series>> seriesByKey;
    FreeIds liveIds(playlist.liveUrls, asNumber);
    FreeIds movieIds(playlist.movieUrls, asNumber);
    FreeIds episodeIds(playlist.episodeUrls, asText);

    // Kinds first, so that every list and map is allocated once at its final size.
    QList<M3uKind> kinds;
    kinds.reserve(entries.size());
    qsizetype counts[3] = { 0, 0, 0 };
    for (const M3uEntry &entry : entries) {
        kinds.append(classify(AddressPath(entry.url), entry.name));
        ++counts[int(kinds.back())];
    }
    playlist.live.reserve(counts[int(M3uKind::live)]);
    playlist.liveUrls.reserve(counts[int(M3uKind::live)]);
    playlist.movies.reserve(counts[int(M3uKind::movie)]);
    playlist.movieUrls.reserve(counts[int(M3uKind::movie)]);
    playlist.movieById.reserve(counts[int(M3uKind::movie)]);
    playlist.episodeUrls.reserve(counts[int(M3uKind::episode)]);

    for (qsizetype i = 0; i < entries.size(); ++i) {
        const M3uEntry &entry = entries[i];
        if (!entry.headers.isEmpty())
            playlist.headers.insert(entry.url, entry.headers);
        switch (kinds[i]) {
        case M3uKind::live: {
            const qint64 id = liveIds.add(stableId(entry.url), entry.url);
            playlist.live.append(share(
                LiveChannel { id, entry.name, entry.logo, liveGroups.idFor(entry.group), playlist.live.size() + 1 }));
            break;
        }
        case M3uKind::movie: {
            const qint64 id = movieIds.add(stableId(entry.url), entry.url);
            playlist.movies.append(share(Movie { id, entry.name, entry.logo, movieGroups.idFor(entry.group),
                extensionOf(AddressPath(entry.url)), 0.0, i }));
            playlist.movieById.insert(id, playlist.movies.back());
            break;
        }
        case M3uKind::episode: {
            EpisodeParts parts = episodeParts(entry.name);
            const QString categoryId = seriesGroups.idFor(entry.group);
            const qint64 key = seriesKey(categoryId, parts.show);
            Shared<Series> &series = seriesByKey[key];
            if (!series) {
                series = share(Series { key, std::move(parts.show), entry.logo, categoryId, QString(),
                    playlist.categoryNames.value(categoryId), 0.0, QString() });
                playlist.series.append(series);
            }
            SharedList<Episode> &season = seasonIn(playlist.episodes[key], parts.season);
            const QString id = episodeIds.add(stableId(entry.url), entry.url);
            season.append(share(Episode { id, parts.season, parts.episode >= 1 ? parts.episode : season.size() + 1,
                entry.name, extensionOf(AddressPath(entry.url)), QString(), entry.logo, QString() }));
            break;
        }
        }
    }

    for (SeasonList &seasons : playlist.episodes) {
        for (auto &season : seasons) {
            std::stable_sort(season.second.begin(), season.second.end(),
                [](const Shared<Episode> &a, const Shared<Episode> &b) { return a->episodeNum < b->episodeNum; });
        }
    }
    return playlist;
}

Playlist _parseBytes(QByteArrayView body)
{
    return Playlist::fromEntries(parseM3uUtf8(body));
}

Playlist _parseBytes(QByteArray &&body)
{
    const QList<M3uEntry> entries = [bytes = std::move(body)] { return parseM3uUtf8(bytes); }();
    return Playlist::fromEntries(entries);
}

} // namespace vesk
