/*
 * Gives tests a ContentSource whose calls finish at once with empty results. The requests are
 * coroutines that co_return without awaiting anything, so they need no network and no event loop
 * turn, and the remaining calls return plain defaults. The class holds no state, so calls may come
 * in any order.
 */
#pragma once
// A TV service that answers every request with nothing: empty listings, no details, no addresses.
// Tests override what they are about.

#include "sources/ContentSource.h"

namespace vesk::test
{

class QuietSource : public ContentSource
{
public:
    QCoro::Task<SharedList<Category>> liveCategories() override { co_return SharedList<Category>(); }
    QCoro::Task<SharedList<LiveChannel>> liveStreams() override { co_return SharedList<LiveChannel>(); }
    QCoro::Task<SharedList<Category>> vodCategories() override { co_return SharedList<Category>(); }
    QCoro::Task<SharedList<Movie>> vodStreams() override { co_return SharedList<Movie>(); }
    QCoro::Task<SharedList<Category>> seriesCategories() override { co_return SharedList<Category>(); }
    QCoro::Task<SharedList<Series>> series() override { co_return SharedList<Series>(); }
    QCoro::Task<Seasons> seriesEpisodes(qint64) override { co_return Seasons(); }
    // No value at all, which a caller can tell apart from details whose fields are empty.
    QCoro::Task<std::optional<MovieInfo>> vodInfo(qint64) override { co_return std::nullopt; }
    QCoro::Task<QList<EpgEntry>> shortEpg(qint64) override { co_return QList<EpgEntry>(); }
    QString liveUrl(qint64, const QString &) const override { return {}; }
    QString movieUrl(qint64, const QString &) const override { return {}; }
    QString episodeUrl(const QString &, const QString &) const override { return {}; }
    Headers headersFor(const QString &) const override { return {}; }
    bool hasGuide() const override { return false; }
    // There is nothing to release, and calls after it answer as before.
    void close() override { }
};

} // namespace vesk::test
