/*
 * Ties the user's guide addresses and channel mapping to one guide service per content source.
 * read() fills both from the store, liveLoaded() creates the service, and reopen() hands it the
 * addresses, channel keys and mapping. A changed address reopens the service, while a changed
 * mapping only matches the channels again. Until a service exists, edits are just kept and, given
 * a store, written; the next service opened takes them up.
 */
#include "state/SessionGuide.h"

#include "state/PreferenceStore.h"

namespace vesk
{
namespace
{

const QString urlsKey = QStringLiteral("guide_urls");
// One "live id=guide id" text per mapped channel.
const QString mappingKey = QStringLiteral("guide_mapping");

} // namespace

SessionGuide::SessionGuide(QObject *parent)
    : QObject(parent)
{
}

SessionGuide::~SessionGuide() = default;

void SessionGuide::read(std::shared_ptr<PreferenceStore> store)
{
    m_store = std::move(store);
    m_userUrls.clear();
    // Blank and repeated addresses are dropped here in memory only; the stored list changes with
    // the next edit.
    for (const QString &url : m_store->texts(urlsKey).value_or(QStringList())) {
        const QString trimmed = url.trimmed();
        if (!trimmed.isEmpty() && !m_userUrls.contains(trimmed))
            m_userUrls.append(trimmed);
    }
    m_mapping.clear();
    for (const QString &entry : m_store->texts(mappingKey).value_or(QStringList())) {
        // Splits at the first '=', so "12=a=b" maps 12 to "a=b". Without an '=', or with nothing
        // before it, ok stays false and the entry is skipped.
        const qsizetype at = entry.indexOf(u'=');
        bool ok = false;
        const qint64 liveId = at > 0 ? entry.first(at).toLongLong(&ok, 10) : 0;
        const QString guideId = entry.sliced(at + 1);
        if (ok && !guideId.isEmpty())
            m_mapping.insert(liveId, guideId);
    }
}

void SessionGuide::liveLoaded(const std::shared_ptr<ContentSource> &source, const SharedList<LiveChannel> &live)
{
    if (!source || m_cacheFolder.isEmpty())
        return;
    m_live = live;
    // An expired m_source locks to null, which never equals source here, so a source that has gone
    // also leads to a new service.
    if (!m_service || m_source.lock() != source) {
        close();
        m_source = source;
        m_service = std::make_unique<GuideService>(m_cacheFolder);
        if (m_clock)
            m_service->setClock(m_clock);
        connect(m_service.get(), &GuideService::guideChanged, this, [this] { emit guideChanged(m_service->guide()); });
        connect(m_service.get(), &GuideService::sourcesChanged, this, &SessionGuide::sourcesChanged);
        if (source->hasGuide())
            m_shortGuides = std::make_unique<ShortGuideQueue>(source);
        reopen();
        return;
    }
    const GuideHints hints = source->guideHints();
    if (GuideService::sourceUrls(m_userUrls, hints) != m_openUrls)
        reopen();
    else
        m_service->rematch(GuideService::channelKeys(m_live, hints), m_mapping);
}

void SessionGuide::reopen()
{
    const std::shared_ptr<ContentSource> source = m_source.lock();
    if (!m_service || !source)
        return;
    const GuideHints hints = source->guideHints();
    // Remembered so that liveLoaded() can tell whether the source's hints have changed the address
    // list.
    m_openUrls = GuideService::sourceUrls(m_userUrls, hints);
    m_service->open(m_openUrls, GuideService::channelKeys(m_live, hints), m_mapping);
}

void SessionGuide::close()
{
    if (!m_service)
        return;
    // Closing empties the guide, which guideChanged passes on.
    m_service->close();
    // Reset only after close(), since the guideChanged handler reads m_service while the service
    // is closing.
    m_service.reset();
    if (m_shortGuides)
        m_shortGuides->close();
    m_shortGuides.reset();
    m_source.reset();
    m_live.clear();
    m_openUrls.clear();
    emit sourcesChanged();
}

void SessionGuide::refresh()
{
    if (m_service)
        m_service->refresh(true);
}

bool SessionGuide::addUserUrl(const QString &url)
{
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty() || m_userUrls.contains(trimmed))
        return false;
    m_userUrls.append(trimmed);
    writeUrls();
    reopen();
    emit sourcesChanged();
    return true;
}

void SessionGuide::removeUserUrl(const QString &url)
{
    // Needs the address exactly as userUrls() gives it: unlike in addUserUrl(), nothing is
    // trimmed.
    if (!m_userUrls.removeOne(url))
        return;
    writeUrls();
    reopen();
    emit sourcesChanged();
}

void SessionGuide::setMapping(qint64 liveId, const QString &guideId)
{
    if (guideId.isEmpty()) {
        if (!m_mapping.remove(liveId))
            return;
    } else {
        // An unmapped channel gives an empty text, never equal to guideId here, so a first mapping
        // always goes through.
        if (m_mapping.value(liveId) == guideId)
            return;
        m_mapping.insert(liveId, guideId);
    }
    writeMapping();
    if (const std::shared_ptr<ContentSource> source = m_source.lock(); m_service && source)
        m_service->rematch(GuideService::channelKeys(m_live, source->guideHints()), m_mapping);
}

void SessionGuide::writeUrls()
{
    if (m_store)
        m_store->setTexts(urlsKey, m_userUrls);
}

void SessionGuide::writeMapping()
{
    if (!m_store)
        return;
    // Hash order is arbitrary; sorting by id gives the same stored list for the same mapping.
    QList<qint64> ids = m_mapping.keys();
    std::sort(ids.begin(), ids.end());
    QStringList texts;
    texts.reserve(ids.size());
    for (const qint64 id : ids)
        texts.append(QString::number(id) + u'=' + m_mapping.value(id));
    m_store->setTexts(mappingKey, texts);
}

} // namespace vesk
