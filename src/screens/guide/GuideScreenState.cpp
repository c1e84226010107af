/*
 * Keeps a cursor (a row and a moment) and a window of time in step, and derives the rows' blocks,
 * the ruler, the day strip and the selected programme from them. Keys, clicks and day jumps go
 * through moveCursor(), which limits the row, shifts the window when needed and then signals.
 * Channels come from the derived live catalogue through readChannels(), and programmes are looked
 * up by channel id in the shared guide. State is written before the signals go out, because their
 * listeners read it back through the getters.
 */
#include "screens/guide/GuideScreenState.h"

#include "player/PlayItems.h"
#include "player/PlayerScreen.h"
#include "screens/list/ListRows.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>

namespace vesk::ui
{

namespace
{

// The now line moves on once a minute.
constexpr int clockIntervalMs = 60 * 1000;

QTimeZone viewerZone()
{
    // Block times, ruler and day strip take their zone from here, so they agree with each other.
    return QTimeZone::systemTimeZone();
}

QString clockText(qint64 time)
{
    return QDateTime::fromSecsSinceEpoch(time, viewerZone()).toString(QStringLiteral("HH:mm"));
}

} // namespace

// Starts with an empty guide rather than a null one, because days() and programmeAt() dereference
// m_guide without a check. jumpToNow() gives the cursor and the window real times before anything
// reads them.
GuideScreenState::GuideScreenState(QObject *parent)
    : ViewModel(parent)
    , m_guide(std::make_shared<const TvGuide>())
{
    m_clock.setInterval(clockIntervalMs);
    // A tick only announces a new now; neither the cursor nor the window follows the clock.
    connect(&m_clock, &QTimer::timeout, this, &GuideScreenState::nowChanged);
    m_clock.start();
    jumpToNow();
}

void GuideScreenState::setCategory(const QString &category)
{
    if (category == m_category)
        return;
    m_category = category;
    readChannels();
    // Sent even when readChannels() found the same rows and stayed quiet, because the category
    // property is notified by this signal too.
    emit channelsChanged();
}

void GuideScreenState::setClock(std::function<qint64()> now)
{
    m_now = std::move(now);
    jumpToNow();
    emit nowChanged();
}

void GuideScreenState::setGuide(std::shared_ptr<const TvGuide> guide)
{
    // From here on refresh() leaves the guide alone; otherwise the next state change would replace
    // it. A null guide becomes an empty one.
    m_ownGuide = true;
    m_guide = guide ? std::move(guide) : std::make_shared<const TvGuide>();
    changedWindow();
    emit cursorChanged();
}

qint64 GuideScreenState::now() const
{
    return m_now ? m_now() : QDateTime::currentSecsSinceEpoch();
}

qint64 GuideScreenState::viewSeconds() const
{
    // At 0.1 pixels per second, 1000 pixels show 10000 seconds. The smallest width, 100 pixels,
    // would give 1000 seconds and is raised to one step of 1800.
    return std::max<qint64>(guide::stepSeconds, qint64(m_viewWidth / pixelsPerSecond()));
}

// Runs repeatedly, so each step must bear repeating: the load is requested only from an idle
// state, the guide is swapped only when it is another object, and Qt::UniqueConnection keeps
// onDerived() from being connected twice.
void GuideScreenState::refresh()
{
    if (!appState())
        return;
    // The guide shows the live channels: they load when it opens, as the live list's do.
    const Catalogues::Status status = appState()->catalogues().statusOf(Kind::Live);
    // The error test matters: without it, a failed load would be requested again on each refresh.
    if (!status.loaded && !status.loading && !status.error)
        appState()->requestLoad(Kind::Live);
    if (!m_ownGuide && appState()->guide() != m_guide) {
        m_guide = appState()->guide();
        changedWindow();
        emit cursorChanged();
    }
    // A load's channels reach the guide once they are derived, which may come after the load's notice.
    connect(&appState()->catalogues().derivations(), &CatalogueDerivations::derived, this, &GuideScreenState::onDerived,
        Qt::UniqueConnection);
    // Read now as well, since the channels may have been derived before the connection was made
    // and no further notice need follow.
    readChannels();
}

void GuideScreenState::onDerived(vesk::CatalogueKind::Kind kind)
{
    if (kind == Kind::Live)
        readChannels();
}

void GuideScreenState::readChannels()
{
    if (!appState())
        return;
    // Without a derived catalogue, or with one that holds no live channels, `shown` stays empty
    // and the grid is cleared.
    const auto catalogue = appState()->catalogues().derivations().current(Kind::Live);
    const auto *live = catalogue ? std::get_if<SharedList<LiveChannel>>(&catalogue->items()) : nullptr;
    SharedList<LiveChannel> shown;
    if (live) {
        // These are positions in the catalogue's own list, valid only for the catalogue read just
        // above.
        const QList<int> rows = list::entryRows(
            *catalogue, m_category, appState()->catalogues().favourites(Kind::Live), appState()->recentLive());
        shown.reserve(rows.size());
        for (int row : rows)
            shown.append(live->at(row));
    }
    // Every change of the state comes here (a saved position, a favourite of another kind): the rows
    // and their blocks are read again only when the channels shown changed.
    if (!m_channels.setChannels(std::move(shown)))
        return;
    // The cursor holds a row number, so when 5 channels remain a cursor on row 12 goes to row 4.
    // An empty list gives row 0, which is why the readers check the row against rowCount().
    m_row = std::clamp(m_row, 0, std::max(0, m_channels.rowCount() - 1));
    emit channelsChanged();
    changedWindow();
    emit cursorChanged();
}

void GuideScreenState::setViewport(double width, int rows)
{
    // At least one row, so that Page Up and Page Down still move the cursor.
    width = std::max(width, 100.0);
    rows = std::max(rows, 1);
    if (width == m_viewWidth && rows == m_pageRows)
        return;
    m_viewWidth = width;
    m_pageRows = rows;
    keepCursorInView();
    // Signalled even if the window's start stayed put, because the width alone changes which
    // blocks and ruler marks fit.
    changedWindow();
}

void GuideScreenState::changedWindow()
{
    // The now line is measured from the window's left edge, so its place changes whenever the
    // window does.
    emit windowChanged();
    emit nowChanged();
}

// Moves the window only when the cursor enters a margin, and then to a half hour. With a span of
// 10000 the margin is 1800; for a window at 36000 and a cursor at 45000, past the limit of 44200,
// the new start is floorToStep(38600) = 37800, whose limit is 46000. The extra step in the
// right-hand case makes up for the rounding down, which could otherwise leave the cursor inside
// the margin.
void GuideScreenState::keepCursorInView()
{
    const qint64 span = viewSeconds();
    // The cursor stays a step in from either edge, where the window allows.
    const qint64 margin = std::min(guide::stepSeconds, span / 4);
    if (m_time < m_viewStart + margin)
        m_viewStart = guide::floorToStep(m_time - margin);
    else if (m_time >= m_viewStart + span - margin)
        m_viewStart = guide::floorToStep(m_time - span + margin + guide::stepSeconds);
}

void GuideScreenState::moveCursor(int row, qint64 time)
{
    const int last = std::max(0, m_channels.rowCount() - 1);
    // Callers may pass rows beyond either end. Limiting the row before the comparison makes Up on
    // the first row count as no move, so no cursor signal follows.
    row = std::clamp(row, 0, last);
    const qint64 before = m_viewStart;
    const bool moved = row != m_row || time != m_time;
    m_row = row;
    m_time = time;
    keepCursorInView();
    if (m_viewStart != before)
        changedWindow();
    if (moved)
        emit cursorChanged();
}

void GuideScreenState::jumpToNow()
{
    const qint64 at = now();
    // Leaves one full step before the running half hour: at 20:10 UTC the window starts at 19:30
    // UTC. The row is kept.
    m_viewStart = guide::floorToStep(at) - guide::stepSeconds;
    m_time = at;
    keepCursorInView();
    changedWindow();
    emit cursorChanged();
}

void GuideScreenState::showDay(int index)
{
    // `index` counts in the strip that days() returns, so both must build it from the same span,
    // clock and zone.
    const QList<guide::Day> strip = guide::days(m_guide->span().first, m_guide->span().second, now(), viewerZone());
    if (index < 0 || index >= strip.size())
        return;
    // The same time of day on the chosen day.
    const QDateTime cursor = QDateTime::fromSecsSinceEpoch(m_time, viewerZone());
    const QDateTime day = QDateTime::fromSecsSinceEpoch(strip.at(index).start, viewerZone());
    // Built from date and clock time instead of adding days in seconds, so a cursor at 20:00 stays
    // at 20:00 across a clock change.
    moveCursor(m_row, QDateTime(day.date(), cursor.time(), viewerZone()).toSecsSinceEpoch());
}

void GuideScreenState::scrollTime(double pixels)
{
    const qint64 seconds = qint64(pixels / pixelsPerSecond());
    // A movement under a tenth of a pixel is less than one second and is dropped, not saved up.
    if (seconds == 0)
        return;
    // Window and cursor shift by the same amount, so the cursor keeps its place on screen and
    // keepCursorInView() is not needed. The window may then start between two half hours, which
    // ruler() allows for.
    m_viewStart += seconds;
    m_time += seconds;
    changedWindow();
    emit cursorChanged();
}

// A key from the table counts as used even when it changes nothing, such as Down on the last row.
// Vertical moves keep the moment, horizontal ones keep the row.
bool GuideScreenState::key(int key, int modifiers)
{
    const bool control = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Up:
        moveCursor(m_row - 1, m_time);
        return true;
    case Qt::Key_Down:
        moveCursor(m_row + 1, m_time);
        return true;
    case Qt::Key_Left:
        moveCursor(m_row, m_time - (control ? guide::daySeconds : guide::stepSeconds));
        return true;
    case Qt::Key_Right:
        moveCursor(m_row, m_time + (control ? guide::daySeconds : guide::stepSeconds));
        return true;
    case Qt::Key_PageUp:
        moveCursor(m_row - m_pageRows, m_time);
        return true;
    case Qt::Key_PageDown:
        moveCursor(m_row + m_pageRows, m_time);
        return true;
    case Qt::Key_Home:
        moveCursor(0, m_time);
        return true;
    case Qt::Key_End:
        // With no channels this passes -1, which moveCursor() brings back to 0.
        moveCursor(m_channels.rowCount() - 1, m_time);
        return true;
    case Qt::Key_N:
        jumpToNow();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        play(m_row);
        return true;
    case Qt::Key_I:
        if (m_channels.rowCount() > 0)
            emit detailsRequested();
        return true;
    case Qt::Key_S:
        watchFromStart(m_row);
        return true;
    default:
        return false;
    }
}

void GuideScreenState::select(int row, double x)
{
    // A click at x = 250 means 2500 seconds after the window's start. A click inside an edge
    // margin also shifts the window.
    moveCursor(row, m_viewStart + qint64(x / pixelsPerSecond()));
}

void GuideScreenState::play(int row)
{
    if (row < 0 || row >= m_channels.rowCount())
        return;
    // The programme at the cursor's moment decides, not the one on air. One that is running, still
    // to come or out of the archive's reach is dropped, and the channel plays live.
    const std::optional<GuideProgramme> programme = programmeAt(row, m_time);
    playFrom(row, programme && archived(row, *programme) ? programme : std::nullopt);
}

// Looks up the programme at now(), wherever the cursor stands. It calls playFrom() directly
// because archived() accepts only programmes that have ended. Without an archive or a running
// programme nothing happens.
void GuideScreenState::watchFromStart(int row)
{
    if (row < 0 || row >= m_channels.rowCount() || !m_channels.channels().at(row)->archive.available())
        return;
    if (const std::optional<GuideProgramme> running = programmeAt(row, now()))
        playFrom(row, running);
}

void GuideScreenState::playFrom(int row, const std::optional<GuideProgramme> &programme)
{
    if (!appState())
        return;
    moveCursor(row, m_time);
    // Items are built for the whole list, but only the chosen one gets the programme's times.
    // `row` has to mean the same channel in both lists, and the size check covers a shorter
    // result.
    QList<PlayItem> items = liveItems(*appState(), m_channels.channels());
    if (programme && row < items.size())
        items[row].catchup
            = CatchupProgramme { programme->title, QDateTime::fromSecsSinceEpoch(programme->start, QTimeZone::utc()),
                  QDateTime::fromSecsSinceEpoch(programme->stop, QTimeZone::utc()) };
    PlayerScreen::open(items, row);
}

// The row must be valid, as it is not checked here. The end time decides: with 7 days of archive,
// a programme counts if it ended no later than now and less than 604800 seconds ago, even if it
// began before that.
bool GuideScreenState::archived(int row, const GuideProgramme &programme) const
{
    const catchup::ChannelArchive &archive = m_channels.channels().at(row)->archive;
    const qint64 at = now();
    return archive.available() && programme.stop <= at
        && programme.stop > at - qint64(archive.days) * guide::daySeconds;
}

std::optional<GuideProgramme> GuideScreenState::programmeAt(int row, qint64 time) const
{
    if (row < 0 || row >= m_channels.rowCount())
        return std::nullopt;
    // A span of one second asks for just the programme at that moment.
    const QList<GuideProgramme> found = m_guide->programmes(m_channels.channels().at(row)->id, time, time + 1);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<GuideBlockView> GuideScreenState::blocksOf(int row) const
{
    QList<GuideBlockView> out;
    if (row < 0 || row >= m_channels.rowCount())
        return out;
    const qint64 span = viewSeconds();
    const qint64 liveId = m_channels.channels().at(row)->id;
    const QList<guide::Block> blocks = guide::blocks(
        m_guide->programmes(liveId, m_viewStart, m_viewStart + span), m_viewStart, span, pixelsPerSecond());
    const qint64 at = now();
    const catchup::ChannelArchive &archive = m_channels.channels().at(row)->archive;
    // Without an archive the reach is now itself, so no block can end both by now and after the
    // reach, and `archived` stays false.
    const qint64 reach = archive.available() ? at - qint64(archive.days) * guide::daySeconds : at;
    out.reserve(blocks.size());
    for (const guide::Block &block : blocks) {
        // The placeholder block carries the window's edges as its times, so it must not show them
        // or count as past or archived.
        out.append(GuideBlockView {
            .start = block.start,
            .stop = block.stop,
            .x = block.x,
            .width = block.width,
            .title = block.continued ? QStringLiteral("‹ ") + block.title : block.title,
            .times = block.noInformation ? QString() : guide::timeRange(block.start, block.stop, viewerZone()),
            .noInformation = block.noInformation,
            .past = !block.noInformation && block.stop <= at,
            .archived = !block.noInformation && block.stop <= at && block.stop > reach,
        });
    }
    return out;
}

double GuideScreenState::nowX() const
{
    const qint64 at = now();
    if (at < m_viewStart || at >= m_viewStart + viewSeconds())
        return -1;
    return double(at - m_viewStart) * pixelsPerSecond();
}

QVariantList GuideScreenState::ruler() const
{
    QVariantList marks;
    const qint64 end = m_viewStart + viewSeconds();
    // After scrolling, the first half hour can lie left of the window and is skipped: a start of
    // 36050 skips 36000 and puts 37800 at x = 175.
    for (qint64 mark = guide::floorToStep(m_viewStart); mark < end; mark += guide::stepSeconds) {
        if (mark < m_viewStart)
            continue;
        marks.append(QVariantMap { { QStringLiteral("x"), double(mark - m_viewStart) * pixelsPerSecond() },
            { QStringLiteral("text"), clockText(mark) } });
    }
    return marks;
}

QVariantList GuideScreenState::days() const
{
    const auto [first, last] = m_guide->span();
    const QList<guide::Day> strip = guide::days(first, last, now(), viewerZone());
    QVariantList out;
    for (qsizetype i = 0; i < strip.size(); ++i) {
        // A day ends where the next one starts, which is right for days of 23 or 25 hours too. The
        // last entry has no successor and is taken as 24 hours.
        const qint64 next = i + 1 < strip.size() ? strip.at(i + 1).start : strip.at(i).start + guide::daySeconds;
        out.append(QVariantMap { { QStringLiteral("label"), strip.at(i).label },
            { QStringLiteral("current"), strip.at(i).start <= m_time && m_time < next } });
    }
    return out;
}

QVariantMap GuideScreenState::selected() const
{
    if (m_row < 0 || m_row >= m_channels.rowCount())
        return {};
    const LiveChannel &channel = *m_channels.channels().at(m_row);
    QVariantMap out { { QStringLiteral("channel"), channel.name.toString() } };
    const std::optional<GuideProgramme> programme = programmeAt(m_row, m_time);
    // Without a programme the map holds only the channel and this title, so readers must expect
    // the other keys to be absent.
    if (!programme) {
        out.insert(QStringLiteral("title"), QStringLiteral("No information"));
        return out;
    }
    out.insert(QStringLiteral("title"), programme->title);
    out.insert(QStringLiteral("times"), guide::timeRange(programme->start, programme->stop, viewerZone()));
    out.insert(QStringLiteral("episode"), programme->episode);
    out.insert(QStringLiteral("description"), programme->description);
    out.insert(QStringLiteral("category"), programme->categories.join(QStringLiteral(", ")));
    out.insert(QStringLiteral("icon"), programme->icon);
    return out;
}

} // namespace vesk::ui
