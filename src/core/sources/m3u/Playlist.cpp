#include "sources/m3u/Playlist.h"

#include "models/Limits.h"
#include "models/LoadTexts.h"
#include "models/SharedText.h"
#include "models/Text.h"
#include "net/ArrivingBody.h"
#include "net/StreamAddress.h"
#include "sources/m3u/Classify.h"
#include "sources/m3u/EpisodeTitle.h"
#include "sources/m3u/FreeIds.h"
#include "sources/m3u/M3uParser.h"
#include "sources/m3u/StableId.h"
#include "sources/m3u/UrlPath.h"

#include <QScopeGuard>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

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

// What an entry says for the programme guide, as it stands in the playlist.
struct GuideBytes {
    QByteArrayView tvgId;
    QByteArrayView tvgName;
    QByteArrayView tvgShift;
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

// What building keeps between entries; it refers to the playlist's own lists and maps. The records and
// their names and logos are made in one arena.
struct PlaylistBuilder::State {
    Playlist playlist;
    CategoryMaker liveGroups { M3uKind::live, playlist.liveCategories, playlist.categoryNames };
    CategoryMaker movieGroups { M3uKind::movie, playlist.vodCategories, playlist.categoryNames };
    CategoryMaker seriesGroups { M3uKind::episode, playlist.seriesCategories, playlist.categoryNames };
    Extensions extensionOf;
    SeriesKeys seriesKey;
    QHash<qint64, Shared<Series>> seriesByKey;
    FreeIds<qint64, decltype(asNumber), AddressSpan> liveIds { playlist.liveUrls.spans(), asNumber };
    FreeIds<qint64, decltype(asNumber), AddressSpan> movieIds { playlist.movieUrls.spans(), asNumber };
    FreeIds<QString, decltype(asText), AddressSpan> episodeIds { playlist.episodeUrls.spans(), asText };
    LoadTexts names;
    LoadTexts logos { names.arena() };
    // Category ids apart from extensions and genres, so that each sees runs of one text.
    SharedTexts groupIds { names.arena() };
    SharedTexts shared { names.arena() };
    RecordBlocks<LiveChannel> liveRecords { names.arena() };
    RecordBlocks<Movie> movieRecords { names.arena() };
    RecordBlocks<Series> seriesRecords { names.arena() };
    RecordBlocks<Episode> episodeRecords;
    RepeatedText groups;
    QString url; // the address being added, reused from entry to entry
    qsizetype added = 0; // entries so far
    qsizetype leftOut = 0; // entries past a full catalogue
    qint64 defaultShift = 0; // the header's tvg-shift in seconds
    QHash<QString, QString> archiveDefaults; // the header's catch-up attributes

    // `utf8` is the address as UTF-8, `hash` its stable id; `name` and `logo` are texts of the arena.
    void add(QStringView url, QByteArrayView utf8, qint64 hash, Utf8Text name, Utf8Text logo, const QString &group,
        const QMap<QString, QString> &headers, const GuideBytes &guide, const QHash<QString, QString> &archive);
    // A live channel's archive, from its own catch-up attributes and the header's.
    catchup::ChannelArchive archiveOf(qint64 id, QStringView url, const QHash<QString, QString> &attributes);
};

catchup::ChannelArchive PlaylistBuilder::State::archiveOf(
    qint64 id, QStringView url, const QHash<QString, QString> &attributes)
{
    if (attributes.isEmpty() && archiveDefaults.isEmpty())
        return {};
    catchup::Archive archive = catchup::archiveFromAttributes(attributes, archiveDefaults, url.toString());
    // A template is an address: one longer than any address kept offers nothing.
    if (archive.source.toUtf8().size() > maxAddressBytes)
        archive = catchup::Archive();
    if (archive.available() && !archive.source.isEmpty())
        playlist.archiveSources.insert(id, archive.source);
    return catchup::ChannelArchive::of(archive);
}

void PlaylistBuilder::State::add(QStringView url, QByteArrayView utf8, qint64 hash, Utf8Text name, Utf8Text logo,
    const QString &group, const QMap<QString, QString> &headers, const GuideBytes &guide,
    const QHash<QString, QString> &archive)
{
    const AddressPath path(url);
    QString title; // the name decoded, only where it is read
    const std::optional<M3uKind> byAddress = kindOfAddress(path);
    const M3uKind kind = byAddress ? *byAddress : videoFileKind(title = name.toString());
    const qsizetype ofKind = kind == M3uKind::live ? playlist.live.size()
        : kind == M3uKind::movie                   ? playlist.movies.size()
                                                   : playlist.episodeUrls.size();
    if (ofKind >= maxCatalogueEntries) {
        ++leftOut; // the catalogue is full: what the rest would cost is left out
        return;
    }
    if (!headers.isEmpty())
        playlist.headers.insert(url.toString(), headers);
    switch (kind) {
    case M3uKind::live: {
        const qint64 id = liveIds.add(hash, playlist.liveUrls.keep(utf8));
        if (!guide.tvgName.isEmpty() && guide.tvgName != name.bytes())
            playlist.tvgNames.insert(id, QString::fromUtf8(guide.tvgName));
        const qint64 shift
            = guide.tvgShift.isEmpty() ? defaultShift : tvgShiftSeconds(QString::fromUtf8(guide.tvgShift));
        if (shift != 0)
            playlist.guideShifts.insert(id, shift);
        playlist.live.append(liveRecords.share(
            LiveChannel { id, std::move(name), std::move(logo), groupIds.share(liveGroups.idFor(group)),
                playlist.live.size() + 1, names.keep(guide.tvgId), archiveOf(id, url, archive) }));
        break;
    }
    case M3uKind::movie: {
        const qint64 id = movieIds.add(hash, playlist.movieUrls.keep(utf8));
        playlist.movies.append(movieRecords.share(Movie { id, std::move(name), std::move(logo),
            groupIds.share(movieGroups.idFor(group)), shared.share(extensionOf(path)), 0.0, added }));
        playlist.movieById.insert(id, playlist.movies.back());
        break;
    }
    case M3uKind::episode: {
        if (byAddress)
            title = name.toString();
        EpisodeParts parts = episodeParts(title);
        const QString categoryId = seriesGroups.idFor(group);
        const qint64 key = seriesKey(categoryId, parts.show);
        Shared<Series> &series = seriesByKey[key];
        if (!series) {
            series = seriesRecords.share(
                Series { key, names.keep(parts.show), LoadTexts::again(logo), groupIds.share(categoryId), Utf8Text(),
                    shared.share(playlist.categoryNames.value(categoryId)), 0.0, SharedText() });
            playlist.series.append(series);
        }
        SharedList<Episode> &season = seasonIn(playlist.episodes[key], parts.season);
        const QString id = episodeIds.add(hash, playlist.episodeUrls.keep(utf8));
        season.append(
            episodeRecords.share(Episode { id, parts.season, parts.episode >= 1 ? parts.episode : season.size() + 1,
                title, extensionOf(path), QString(), logo.toString(), QString() }));
        break;
    }
    }
    ++added;
}

namespace
{

// ASCII bytes into `out`, reusing its storage.
void widenInto(QByteArrayView ascii, QString &out)
{
    out.resize(ascii.size());
    char16_t *write = reinterpret_cast<char16_t *>(out.data());
    for (const char c : ascii)
        *write++ = char16_t(uchar(c));
}

bool hasUtf16Mark(QByteArrayView bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// A playlist saved as UTF-16 (by a Windows editor, say) starts with its byte-order mark; it is read as the
// same text in UTF-8, malformed units replaced.
QByteArray utf8FromUtf16(QByteArrayView bytes)
{
    QStringDecoder decode(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return QString(decode(bytes)).toUtf8();
}

std::string_view asUtf8(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), size_t(bytes.size()));
}

QByteArrayView asBytes(std::string_view utf8)
{
    return QByteArrayView(utf8.data(), qsizetype(utf8.size()));
}

// `bytes` when they are well-formed UTF-8, else their repair (malformed sequences replaced) in `repaired`.
QByteArrayView validUtf8(QByteArrayView bytes, QByteArray &repaired)
{
    if (isAscii(bytes) || bytes.isValidUtf8())
        return bytes;
    repaired = QString::fromUtf8(bytes).toUtf8();
    return repaired;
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
    for (const M3uEntry &entry : entries) {
        if (!s.playlist.recognised && isAllowedStreamAddress(entry.url))
            s.playlist.recognised = true;
        const QByteArray url = entry.url.toUtf8();
        if (url.size() > maxAddressBytes)
            continue;
        const QByteArray tvgId = cutText(entry.tvgId, maxNameCharacters).toUtf8();
        const QByteArray tvgName = cutText(entry.tvgName, maxNameCharacters).toUtf8();
        const QByteArray tvgShift = cutText(entry.tvgShift, maxNameCharacters).toUtf8();
        s.add(entry.url, url, stableId(entry.url), s.names.share(cutText(entry.name, maxNameCharacters)),
            s.logos.share(cutText(entry.logo, maxTextCharacters)), cutText(entry.group, maxNameCharacters),
            entry.headers, GuideBytes { tvgId, tvgName, tvgShift }, entry.archive);
    }
}

void PlaylistBuilder::setHeader(const M3uHeader &header)
{
    m_state->playlist.guideUrls = header.guideUrls;
    m_state->defaultShift = tvgShiftSeconds(header.tvgShift);
    m_state->archiveDefaults = header.archive;
}

qint64 tvgShiftSeconds(QStringView hours)
{
    bool ok = false;
    const double value = hours.trimmed().toDouble(&ok);
    if (!ok || !(value > -24 && value < 24))
        return 0;
    return qRound64(value * 3600);
}

void PlaylistBuilder::add(M3uEntryBytes &entry)
{
    State &s = *m_state;
    if (entry.url.size() > maxAddressBytes)
        return; // a cut address would play nothing
    // Addresses are nearly always ASCII: those are widened into one reused string instead of a new one each.
    QByteArrayView utf8 = entry.url;
    QByteArray repaired;
    if (isAscii(utf8)) {
        widenInto(utf8, s.url);
    } else {
        s.url = QString::fromUtf8(utf8);
        if (!utf8.isValidUtf8()) { // kept as decoded, malformed sequences replaced
            repaired = s.url.toUtf8();
            utf8 = repaired;
        }
    }
    if (!s.playlist.recognised && (entry.marked || isAllowedStreamAddress(s.url)))
        s.playlist.recognised = true;
    QByteArray repairedName;
    QByteArray repairedLogo;
    std::string cutName;
    std::string cutLogo;
    Utf8Text name = entry.name.isEmpty()
        ? s.names.keep(cutText(_nameFromUrl(s.url), maxNameCharacters))
        : s.names.share(cutUtf8(asUtf8(validUtf8(entry.name, repairedName)), maxNameCharacters, cutName));
    std::string cutTvgId;
    std::string cutTvgName;
    std::string cutTvgShift;
    const GuideBytes guide { asBytes(cutUtf8(asUtf8(entry.tvgId), maxNameCharacters, cutTvgId)),
        asBytes(cutUtf8(asUtf8(entry.tvgName), maxNameCharacters, cutTvgName)),
        asBytes(cutUtf8(asUtf8(entry.tvgShift), maxNameCharacters, cutTvgShift)) };
    s.add(s.url, utf8, stableId(utf8), std::move(name),
        s.logos.share(cutUtf8(asUtf8(validUtf8(entry.logo, repairedLogo)), maxTextCharacters, cutLogo)),
        cutText(s.groups.take(entry.group), maxNameCharacters), entry.headers, guide,
        entry.archiveHead.isNull() ? QHash<QString, QString>() : archiveAttributes(entry.archiveHead));
}

Playlist PlaylistBuilder::take()
{
    m_state->names.arena()->finish();
    logEntriesLeftOut(m_state->leftOut, "playlist entries");
    Playlist playlist = std::move(m_state->playlist);
    m_state = std::make_unique<State>();
    // The lists are kept as long as the catalogue; what growing them reserved beyond their end goes.
    playlist.live.squeeze();
    playlist.movies.squeeze();
    playlist.series.squeeze();
    playlist.liveUrls.finish();
    playlist.movieUrls.finish();
    playlist.episodeUrls.finish();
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
    if (hasUtf16Mark(body)) {
        const QByteArray utf8 = utf8FromUtf16(body);
        return _parseBytes(QByteArrayView(utf8));
    }
    PlaylistBuilder builder;
    builder.setHeader(readM3uHeader(body));
    readM3uEntryBytes(body, true, [&](M3uEntryBytes &entry) { builder.add(entry); });
    return builder.take();
}

Playlist _parseArriving(ArrivingBody &body)
{
    // Each piece is copied out of the body and released at once: the entries are then read and built
    // outside the body's lock, and the download never waits for the building of a piece. The lines after
    // a piece's last entry are carried over to the next one. Pieces are small enough that the building
    // keeps pace with the download, and never more than the download may run ahead of the reader.
    const qint64 piece = std::min(qint64(128 * 1024), body.backlog() / 2);
    const auto gone = qScopeGuard([&] { body.readerGone(); });
    PlaylistBuilder builder;
    const auto add = [&](M3uEntryBytes &entry) { builder.add(entry); };
    quint64 attempt = 0;
    qint64 from = 0; // the first byte not copied out yet
    QByteArray unread; // copied out, after the last entry read
    bool headerRead = false;
    for (;;) {
        bool last = false;
        bool newer = false;
        // Bytes without an entry wait for as many again, so that a body that is no playlist is not read
        // over and over.
        const qint64 wanted = std::max(piece, qint64(unread.size()));
        body.whenPast(attempt, from + wanted - 1, [&](ArrivingBody::Window &window) {
            if (window.attempt != attempt) {
                attempt = window.attempt;
                newer = true;
                return;
            }
            const qint64 taken = std::min(wanted, window.end - from);
            unread.append(window.data + (from - window.base), taken);
            from += taken;
            last = window.complete && from == window.end;
            window.release(from);
        });
        if (newer) { // a later attempt: its body is read from its start
            builder.take();
            from = 0;
            unread.clear();
            headerRead = false;
            continue;
        }
        if (hasUtf16Mark(unread)) {
            // Read whole once complete; the download must not wait for a reader that takes nothing.
            if (last)
                return _parseBytes(QByteArrayView(unread));
            body.whenPast(attempt, 0, [&](ArrivingBody::Window &window) {
                if (window.attempt == attempt)
                    window.keepAll();
            });
            continue;
        }
        if (!headerRead) { // the first piece: the header is in it
            builder.setHeader(readM3uHeader(unread));
            headerRead = true;
        }
        const qsizetype done = readM3uEntryBytes(unread, last, add);
        if (last)
            return builder.take();
        // The rest to the buffer's start, where the next piece joins it without growing the buffer again.
        const qsizetype rest = unread.size() - done;
        std::memmove(unread.data(), unread.constData() + done, size_t(rest));
        unread.truncate(rest);
        // A line longer than the backlog, or no entry at all (no playlist): the download must not wait.
        if (unread.size() >= body.backlog() / 2) {
            body.whenPast(attempt, 0, [&](ArrivingBody::Window &window) {
                if (window.attempt == attempt)
                    window.keepAll();
            });
        }
    }
}

Playlist _parseBytes(QByteArray &&body)
{
    const QByteArray bytes = std::move(body);
    return _parseBytes(QByteArrayView(bytes));
}

} // namespace vesk
