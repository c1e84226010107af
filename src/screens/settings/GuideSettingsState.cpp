/*
 * Presents the session's guide service to the settings view and passes the user's edits back to
 * it. Two paths bring changes in: the session guide's sourcesChanged signal is forwarded as it
 * comes, and refresh() compares the AppState's guide with the one held here and runs guideMoved()
 * when it was replaced. The unmatched channels are worked out once per guide and stored, while
 * sources, summary and choices are built anew on every read. Without an AppState the getters
 * return empty or false values and the actions do nothing.
 */
#include "screens/settings/GuideSettingsState.h"

#include "screens/settings/GuideSettingsTexts.h"

#include <QUrl>

namespace vesk::ui
{

GuideSettingsState::GuideSettingsState(QObject *parent)
    : ViewModel(parent)
{
}

void GuideSettingsState::appStateReplaced(AppState *previous)
{
    Q_UNUSED(previous);
    // The old session's guide must stop signalling here before the new one is connected; the
    // handle is kept for just this.
    disconnect(m_sourcesConnection);
    if (appState())
        m_sourcesConnection = connect(
            &appState()->sessionGuide(), &SessionGuide::sourcesChanged, this, &GuideSettingsState::sourcesChanged);
    // With the held guide dropped, the next refresh() takes any non-null guide as new and rebuilds
    // the unmatched list from the new session's channels.
    m_guide.reset();
}

void GuideSettingsState::refresh()
{
    // A new guide (or a new session) changes what is unmatched and what may be chosen; the state's
    // other changes do not.
    const std::shared_ptr<const TvGuide> guide = appState() ? appState()->guide() : nullptr;
    // Compares the pointers, not the contents: a guide counts as new only when it is another
    // object.
    if (guide == m_guide)
        return;
    m_guide = guide;
    guideMoved();
}

// Indexes the live channels' names by id first, so that each unmatched id is one hash lookup
// instead of a scan of the catalogue. An id the live catalogue lacks gets an empty name, and
// without a service the list becomes empty.
void GuideSettingsState::guideMoved()
{
    QVariantList unmatched;
    const GuideService *service = appState() ? appState()->sessionGuide().service() : nullptr;
    if (service) {
        QHash<qint64, QString> names;
        for (const auto &channel : appState()->live().items)
            names.insert(channel->id, channel->name.toString());
        for (const qint64 id : service->unmatchedChannels())
            unmatched.append(QVariantMap { { QStringLiteral("id"), id }, { QStringLiteral("name"), names.value(id) } });
    }
    // Stored before the signals go out, because bindings read the getter again while the signal is
    // being emitted.
    m_unmatched = std::move(unmatched);
    emit unmatchedChanged();
    emit choicesChanged();
    // The summary counts covered channels from the guide and is notified by this signal, so a new
    // guide must raise it even if no source changed.
    emit sourcesChanged();
}

QVariantList GuideSettingsState::sources() const
{
    QVariantList list;
    const GuideService *service = appState() ? appState()->sessionGuide().service() : nullptr;
    if (!service)
        return list;
    const QStringList &own = appState()->sessionGuide().userUrls();
    for (const GuideService::SourceState &source : service->sources()) {
        list.append(QVariantMap { { QStringLiteral("url"), source.url },
            { QStringLiteral("line"), settings::guideSourceLine(source) },
            { QStringLiteral("own"), own.contains(source.url) } });
    }
    return list;
}

QString GuideSettingsState::summary() const
{
    return appState() ? summaryOf(*appState()) : QString();
}

QString GuideSettingsState::summaryOf(const AppState &state)
{
    const GuideService *service = state.sessionGuide().service();
    // No service is running yet: either there is nothing to read, or the user's addresses are
    // still waiting for one.
    if (!service)
        return state.sessionGuide().userUrls().isEmpty() ? QStringLiteral("No guide addresses")
                                                         : QStringLiteral("Read once the channels are in");
    return settings::guideSummary(service->sources(), state.guide()->coveredChannels(), state.live().items.size());
}

bool GuideSettingsState::refreshing() const
{
    const GuideService *service = appState() ? appState()->sessionGuide().service() : nullptr;
    return service && service->isRefreshing();
}

void GuideSettingsState::setChoiceFilter(const QString &filter)
{
    if (filter == m_choiceFilter)
        return;
    m_choiceFilter = filter;
    // Also the notification of choiceFilter itself, so the text field and the narrowed list update
    // together.
    emit choicesChanged();
}

QVariantList GuideSettingsState::choices() const
{
    QVariantList list;
    // Reads the guide that refresh() last took over, which the shared pointer keeps alive even if
    // the AppState has since moved to another.
    if (!m_guide)
        return list;
    for (const TvGuide::Choice &choice : settings::filterChoices(m_guide->choices(), m_choiceFilter, choiceLimit))
        list.append(QVariantMap { { QStringLiteral("id"), choice.id }, { QStringLiteral("name"), choice.name } });
    return list;
}

bool GuideSettingsState::addUrl(const QString &url)
{
    if (!appState())
        return false;
    // Strict parsing rejects malformed input instead of repairing it. The host is checked
    // separately because a URL can be valid without one, as a bare file name is; an ftp address
    // fails on its scheme.
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    const bool usable = parsed.isValid() && !parsed.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    return usable && appState()->sessionGuide().addUserUrl(url);
}

// Like the other actions, this emits nothing itself: the view hears of the result through the
// forwarded sourcesChanged or the next refresh().
void GuideSettingsState::removeUrl(const QString &url)
{
    if (appState())
        appState()->sessionGuide().removeUserUrl(url);
}

void GuideSettingsState::refreshGuides()
{
    if (appState())
        appState()->sessionGuide().refresh();
}

void GuideSettingsState::mapChannel(qint64 liveId, const QString &guideId)
{
    if (appState())
        appState()->sessionGuide().setMapping(liveId, guideId);
}

} // namespace vesk::ui
