/*
 * Takes guide sources from cached file to matched guide. open() starts a chain: loadCached() opens
 * the stored guides, rebuild() matches them to the channels, and refresh() then walks the sources,
 * each being downloaded, built on a worker and matched again. m_urls, m_states and m_stores run in
 * parallel, one index per source, and change length only in open() and close(). Since close()
 * raises m_generation, a coroutine compares its own generation after a wait, and checks that the
 * service still exists, before it touches members.
 */
#include "guide/GuideService.h"

#include "async/Background.h"
#include "guide/GuideBuild.h"
#include "logging/Logging.h"
#include "models/Exceptions.h"
#include "models/LoadTexts.h"
#include "net/HttpClient.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>

namespace vesk
{
namespace
{

QStringList systemLanguages()
{
    QStringList languages;
    for (const QString &name : QLocale::system().uiLanguages()) {
        // Keeps the bare language in the system's order of preference, each once: "de-AT" and
        // "de-DE" both give a single "de".
        const QString code = name.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (!code.isEmpty() && !languages.contains(code))
            languages.append(code);
    }
    return languages;
}

} // namespace

GuideService::GuideService(QString cacheFolder, QObject *parent)
    : QObject(parent)
    , m_cache(std::move(cacheFolder))
    , m_now([] { return QDateTime::currentSecsSinceEpoch(); })
    , m_client(std::make_unique<HttpClient>())
    , m_checkTimer(new QTimer(this))
    , m_guide(std::make_shared<const TvGuide>())
{
    m_limits.reading.languages = systemLanguages();
    m_checkTimer->setInterval(m_limits.checkInterval);
    // A tick downloads only sources whose guide is too old, and does nothing while a refresh is
    // running.
    connect(m_checkTimer, &QTimer::timeout, this, [this] { refresh(false); });
}

void GuideService::setLimits(Limits limits)
{
    // Replaces the whole set, including the reading languages the constructor filled in from the
    // system.
    m_limits = std::move(limits);
    m_checkTimer->setInterval(m_limits.checkInterval);
}

GuideService::~GuideService()
{
    m_client->close();
}

qint64 GuideService::now() const
{
    return m_now();
}

QString GuideService::defaultCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/guide");
}

QStringList GuideService::sourceUrls(const QStringList &userUrls, const GuideHints &hints)
{
    QStringList urls;
    // The order counts later: when two guides match a channel equally well, the earlier source
    // wins if it has programmes. User addresses a, b and announced b, c give a, b, c.
    for (const QStringList *list : { &userUrls, &hints.urls }) {
        for (const QString &url : *list) {
            const QString trimmed = url.trimmed();
            if (!trimmed.isEmpty() && !urls.contains(trimmed))
                urls.append(trimmed);
        }
    }
    return urls;
}

QList<GuideChannelKeys> GuideService::channelKeys(const SharedList<LiveChannel> &live, const GuideHints &hints)
{
    QList<GuideChannelKeys> keys;
    keys.reserve(live.size());
    for (const Shared<LiveChannel> &channel : live) {
        keys.append(
            GuideChannelKeys { channel->id, LoadTexts::again(channel->guideId), hints.tvgNames.value(channel->id),
                LoadTexts::again(channel->name), hints.shiftSeconds.value(channel->id), channel });
    }
    return keys;
}

void GuideService::open(QStringList urls, QList<GuideChannelKeys> channels, QHash<qint64, QString> userMapping)
{
    close();
    m_urls = std::move(urls);
    m_channels = std::move(channels);
    m_mapping = std::move(userMapping);
    for (const QString &url : std::as_const(m_urls)) {
        SourceState state;
        state.url = url;
        state.shownUrl = shownGuideAddress(url);
        m_states.append(state);
        // A null store holds the source's place until a guide is loaded, so that indexes agree
        // across the lists.
        m_stores.append(nullptr);
    }
    emit sourcesChanged();
    m_checkTimer->start();
    // Service and generation are passed as parameters because those are copied into the
    // coroutine's frame. Captures would live in the temporary lambda, which is gone after the
    // first suspension.
    [](QPointer<GuideService> self, quint64 generation) -> QCoro::Task<> {
        co_await self->loadCached(generation);
        if (self && self->m_generation == generation)
            co_await self->refresh(false);
    }(this, m_generation);
}

void GuideService::rematch(QList<GuideChannelKeys> channels, QHash<qint64, QString> userMapping)
{
    m_channels = std::move(channels);
    m_mapping = std::move(userMapping);
    // Matches the stores already loaded, without a download. The generation stays the same, so a
    // refresh under way carries on.
    rebuild(m_generation);
}

void GuideService::close()
{
    // Raised before anything is cleared, so that whatever wakes up later finds its generation
    // outdated and leaves the new lists alone.
    ++m_generation;
    m_checkTimer->stop();
    m_client->close();
    m_client = std::make_unique<HttpClient>();
    m_urls.clear();
    m_channels.clear();
    m_mapping.clear();
    m_states.clear();
    m_stores.clear();
    // Reset here because a refresh that finds its generation outdated returns without clearing the
    // flag, which by then may belong to the next one.
    m_refreshing = false;
    if (m_guide->coveredChannels() > 0 || !m_guide->stores().isEmpty()) {
        m_guide = std::make_shared<const TvGuide>();
        emit guideChanged();
    }
}

QCoro::Task<> GuideService::loadCached(quint64 generation)
{
    QList<GuideSourceRecord> records;
    for (const QString &url : std::as_const(m_urls))
        records.append(m_cache.record(url));
    // The worker gets copies of the records and the cache, so it reads no member while the UI
    // thread may change them.
    const GuideCache cache = m_cache;
    auto open = [records, cache]() {
        QList<std::shared_ptr<const GuideStore>> stores;
        for (const GuideSourceRecord &record : records) {
            std::shared_ptr<const GuideStore> store;
            const QString path = cache.storePath(record);
            if (!path.isEmpty() && QFile::exists(path)) {
                try {
                    store = GuideStore::open(path);
                } catch (const GuideException &e) {
                    qCDebug(lcGuide) << "cached guide unreadable:" << e.message();
                }
            }
            // Appended even when null, so that position i stays source i. A source left null here
            // counts as not fresh and is downloaded in the refresh that follows.
            stores.append(store);
        }
        return stores;
    };
    const QPointer<GuideService> self(this);
    const QList<std::shared_ptr<const GuideStore>> stores = co_await inBackground(std::move(open));
    if (!self || m_generation != generation)
        co_return;
    for (qsizetype i = 0; i < stores.size(); ++i) {
        m_stores[i] = stores[i];
        m_states[i].fetchedAt = records[i].fetchedAt;
        m_states[i].programmes = stores[i] ? stores[i]->programmeCount() : 0;
        m_states[i].bytes = records[i].bytes;
        m_states[i].partial = records[i].partial;
    }
    emit sourcesChanged();
    co_await rebuild(generation);
}

QCoro::Task<> GuideService::refresh(bool force)
{
    // One refresh at a time: a call made meanwhile returns at once, even with `force`.
    if (m_refreshing)
        co_return;
    const QPointer<GuideService> self(this);
    const quint64 generation = m_generation;
    m_refreshing = true;
    for (int i = 0; i < m_urls.size(); ++i) {
        co_await refreshSource(generation, i, force);
        if (!self || m_generation != generation)
            co_return;
    }
    m_refreshing = false;
}

QCoro::Task<> GuideService::refreshSource(quint64 generation, int index, bool force)
{
    const QPointer<GuideService> self(this);
    // A working copy: it is saved only after success, so a failed download leaves the cached
    // record as it was.
    GuideSourceRecord record = m_cache.record(m_urls[index]);
    const qint64 ageMs = now() * 1000 - record.fetchedAt;
    // Fetch times are in milliseconds, the clock in seconds. With a limit of 12 hours, an age
    // below 43,200,000 ms is fresh. A negative age, after the clock was set back, counts as stale,
    // or the guide could stay unrefreshed for long.
    const bool fresh = m_stores[index] && ageMs >= 0 && ageMs < qint64(m_limits.maxAge.count()) * 1000;
    if (fresh && !force)
        co_return;
    if (!m_stores[index]) {
        // Nothing readable to keep: "not modified" would leave the source without a guide.
        record.etag.clear();
        record.lastModified.clear();
    }
    m_states[index].loading = true;
    m_states[index].error.clear();
    emit sourcesChanged();
    const auto progress = [self, generation, index](qint64 received, qint64) {
        // Progress may still be reported after a close() or a new open(), when the index would
        // point at another source or none.
        if (!self || self->m_generation != generation)
            return;
        self->m_states[index].bytes = received;
        emit self->sourcesChanged();
    };
    QString problem;
    try {
        const GuideDownloadResult download
            = co_await downloadGuide(*m_client, m_cache, record, m_limits.download, progress);
        if (!self || m_generation != generation)
            co_return;
        record.etag = download.etag;
        record.lastModified = download.lastModified;
        record.fetchedAt = now() * 1000;
        // A 304 with a store in use skips the build: only validators and fetch time are renewed,
        // which makes the guide fresh for another full age limit.
        if (!download.notModified || !m_stores[index]) {
            XmltvOptions options = m_limits.reading;
            const qint64 builtAt = now();
            // At least one day back is kept: catchUpDays of 0 or 1 gives now - 86400, 3 gives now
            // - 259200.
            options.keepFrom = builtAt - qint64(qMax(m_limits.catchUpDays, 1)) * 86400;
            const QString input = m_cache.downloadPath(record.url);
            const QString storePath = m_cache.newStorePath(record.url, builtAt);
            // The worker counts the programmes it reads; a timer here shows them as they grow.
            const auto programmes = std::make_shared<std::atomic<qint64>>(0);
            // A local of the coroutine, so it also stops when the build throws or the function
            // returns early.
            QTimer ticker;
            ticker.setInterval(200);
            connect(&ticker, &QTimer::timeout, this, [this, index, programmes] {
                m_states[index].programmes = programmes->load();
                emit sourcesChanged();
            });
            ticker.start();
            auto build = [input, storePath, options, builtAt, programmes]() {
                // Relaxed order is enough, as the count is only displayed and no other data
                // depends on it.
                const GuideBuildResult result = buildGuideFile(input, storePath, options, builtAt,
                    [&](qint64, qint64 read) { programmes->store(read, std::memory_order_relaxed); });
                // Opened on the worker straight after building, so a file that cannot be opened
                // fails here, while the previous store is still in place.
                return std::pair(result, GuideStore::open(storePath));
            };
            std::pair<GuideBuildResult, std::shared_ptr<const GuideStore>> outcome;
            try {
                outcome = co_await inBackground(std::move(build));
            } catch (const GuideException &e) {
                QFile::remove(input); // a file that is no guide is worth nothing in the cache
                // The reader's sentence as the reason: "…could not be read: this is no XMLTV programme guide."
                QString reason = e.message();
                if (!reason.isEmpty())
                    reason[0] = reason[0].toLower();
                // No full stop after %2, since the reader's message brings its own.
                throw GuideException(QStringLiteral("The programme guide at %1 could not be read: %2")
                                         .arg(shownGuideAddress(record.url), reason));
            }
            const auto &[built, store] = outcome;
            if (!self || m_generation != generation)
                co_return;
            ticker.stop();
            QFile::remove(input); // the stored guide is all that is needed from now on
            record.storeFile = storePath.section(u'/', -1);
            record.programmes = store->programmeCount();
            record.bytes = built.read.bytes;
            record.partial = built.read.partial;
            // The guide on show keeps its own list of stores, so it is unaffected until rebuild()
            // swaps in a new one.
            m_stores[index] = store;
        }
        // Saved before other store files are removed: if the app ends between the two steps, the
        // saved record still names a file that exists.
        if (!m_cache.save(record))
            qCDebug(lcGuide) << "guide record not saved in" << m_cache.folder();
        m_cache.removeStoresBut(record.url, record.storeFile);
    } catch (const GuideException &e) {
        // Failures are only noted here and handled below, after the generation check, because the
        // service may have moved on during the wait.
        problem = e.message();
    } catch (const std::exception &e) {
        problem = QStringLiteral("The programme guide at %1 could not be read: %2.")
                      .arg(shownGuideAddress(record.url), QString::fromLocal8Bit(e.what()));
    }
    if (!self || m_generation != generation)
        co_return;
    // After a failure fetchedAt keeps its old value, so a guide that was due stays due and the
    // next timer check tries again.
    SourceState &state = m_states[index];
    state.loading = false;
    state.error = problem;
    if (problem.isEmpty()) {
        state.fetchedAt = record.fetchedAt;
        state.programmes = record.programmes;
        state.bytes = record.bytes;
        state.partial = record.partial;
    } else {
        qCDebug(lcGuide) << problem;
    }
    emit sourcesChanged();
    if (problem.isEmpty())
        co_await rebuild(generation);
}

QCoro::Task<> GuideService::rebuild(quint64 generation)
{
    GuideStoreList stores;
    QList<int> sourceOf; // store list index to source index
    for (int i = 0; i < m_stores.size(); ++i) {
        // Sources without a guide are left out, as the matcher dereferences every store. With
        // sources 0 and 2 loaded, store 1 in a match means source 2.
        if (m_stores[i]) {
            stores.append(m_stores[i]);
            sourceOf.append(i);
        }
    }
    // Copied for the worker, so rematch() can replace the members while matching runs.
    const QList<GuideChannelKeys> channels = m_channels;
    const QHash<qint64, QString> mapping = m_mapping;
    auto match = [stores, channels, mapping]() {
        return std::make_shared<const TvGuide>(stores, matchGuideChannels(stores, channels, mapping));
    };
    const QPointer<GuideService> self(this);
    std::shared_ptr<const TvGuide> guide = co_await inBackground(std::move(match));
    if (!self || m_generation != generation)
        co_return;
    // Screens that still hold the old guide keep it alive through their own shared pointer.
    m_guide = std::move(guide);
    emit guideChanged();
}

QList<qint64> GuideService::unmatchedChannels() const
{
    QList<qint64> unmatched;
    for (const GuideChannelKeys &keys : m_channels) {
        // Judged by the guide in place now: right after rematch() that is still the previous one,
        // until guideChanged().
        if (!m_guide->covers(keys.liveId))
            unmatched.append(keys.liveId);
    }
    return unmatched;
}

} // namespace vesk
