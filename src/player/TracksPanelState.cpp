/*
 * Builds the panel's rows from the engine's tracks and the picture's settings, and turns a chosen
 * row into a call on either. Checked marks are not set by choose(): it only asks, and the rows are
 * built again when the engine or the picture reports a change. A requested track waits in m_asked
 * until the next track report; only if that shows it playing does its language go into m_choice,
 * and the resulting languages go back to the engine. After stop() the panel neither opens nor
 * takes choices.
 */
#include "player/TracksPanelState.h"

#include "logging/Logging.h"

namespace vesk
{

namespace
{

using Row = TracksPanelState::Row;

void addTracks(QList<Row> &rows, const QList<MediaTrack> &tracks, MediaTrack::Kind kind)
{
    // Counts within one kind only: for a video track followed by two audio tracks, the audio
    // labels get 1 and 2.
    int ordinal = 0;
    for (const MediaTrack &track : tracks) {
        if (track.kind == kind) {
            rows.append({ kind == MediaTrack::Kind::audio ? Row::Kind::audio : Row::Kind::subtitle,
                MediaTracks::label(track, ++ordinal), track.selected, track.id });
        }
    }
}

} // namespace

TracksPanelState::TracksPanelState(PictureState *picture, std::shared_ptr<PlayerState> state, QObject *parent)
    : QObject(parent)
    , m_picture(picture)
    , m_state(std::move(state))
{
    connect(picture, &PictureState::changed, this, &TracksPanelState::_rebuild);
    // Without an engine the list still has its headings, "No audio", "Off" and the picture rows.
    _rebuild();
}

void TracksPanelState::setEngine(PlayerEngine *engine)
{
    m_engine = engine;
    if (!engine)
        return;
    engine->setTrackLanguages(languages());
    connect(engine, &PlayerEngine::tracksChanged, this, &TracksPanelState::_onTracks);
    connect(engine, &PlayerEngine::trackSwitchFailed, this, [this] {
        qCDebug(lcPlayer) << "the track could not be switched; playback stays as it was";
        // Forgets the request, so that a later, unrelated track report is not taken as its answer.
        m_asked.reset();
    });
    _rebuild();
}

TrackLanguages TracksPanelState::languages() const
{
    return m_choice.languages(m_state->audioLanguage(), m_state->subtitleLanguage());
}

void TracksPanelState::stop()
{
    m_stopped = true;
    if (m_engine)
        disconnect(m_engine, nullptr, this, nullptr);
}

void TracksPanelState::toggle()
{
    if (m_stopped)
        return;
    m_open = !m_open;
    // A cursor still on a choosable row is kept from the last time. Otherwise the search starts
    // before the first row: with no audio, rows 0 to 2 are heading, "No audio" and heading, so the
    // cursor lands on "Off" at row 3.
    if (m_open && !(m_cursor >= 0 && m_cursor < m_rows.size() && m_rows[m_cursor].choosable())) {
        _setCursor(-1);
        moveCursor(1);
    }
    emit openChanged();
}

void TracksPanelState::close()
{
    if (m_open)
        toggle();
}

void TracksPanelState::moveCursor(int step)
{
    // Headings and empty rows are stepped over. When no choosable row lies that way, the cursor
    // stays where it is. The step must not be 0, or the loop would not advance.
    for (int row = m_cursor + step; row >= 0 && row < m_rows.size(); row += step) {
        if (m_rows[row].choosable()) {
            _setCursor(row);
            return;
        }
    }
}

void TracksPanelState::choose(int row)
{
    if (m_stopped || row < 0 || row >= m_rows.size() || !m_rows[row].choosable())
        return;
    _setCursor(row);
    const Row &chosen = m_rows[row];
    switch (chosen.kind) {
    case Row::Kind::audio:
    case Row::Kind::subtitle: {
        // A checked row is already playing, so nothing is asked of the engine and no request is
        // left waiting.
        if (!m_engine || chosen.checked)
            return;
        const MediaTrack::Kind kind
            = chosen.kind == Row::Kind::audio ? MediaTrack::Kind::audio : MediaTrack::Kind::subtitle;
        const QList<MediaTrack> tracks = m_engine->tracks();
        const auto track = std::find_if(tracks.cbegin(), tracks.cend(),
            [&](const MediaTrack &t) { return t.kind == kind && t.id == chosen.trackId; });
        MediaTrack off;
        off.kind = kind;
        // Set before the engine is called, so a report that comes during the call already finds
        // the request. "Off" matches no track and is kept as a bare subtitle track.
        m_asked = track != tracks.cend() ? *track : off;
        m_engine->selectTrack(kind, chosen.trackId);
        break;
    }
    case Row::Kind::aspect:
        m_picture->setAspect(chosen.aspect);
        break;
    case Row::Kind::zoom:
        m_picture->resetZoom();
        break;
    default:
        break;
    }
}

// The choice counts once the engine plays it.
void TracksPanelState::_onTracks()
{
    if (m_stopped)
        return;
    if (m_asked && m_engine) {
        // The request is used up by the first report, whether or not the track plays; a choice
        // that did not take effect is not carried on.
        const MediaTrack asked = *std::exchange(m_asked, std::nullopt);
        const QList<MediaTrack> tracks = m_engine->tracks();
        const bool anySubtitle = std::any_of(tracks.cbegin(), tracks.cend(),
            [](const MediaTrack &t) { return t.kind == MediaTrack::Kind::subtitle && t.selected; });
        const bool plays = std::any_of(tracks.cbegin(), tracks.cend(),
            [&](const MediaTrack &t) { return t.kind == asked.kind && t.id == asked.id && t.selected; });
        // Turning subtitles off has no track to find as selected, so it is confirmed by no
        // subtitle track being selected.
        if (asked.kind == MediaTrack::Kind::subtitle && asked.id == 0 && !anySubtitle)
            m_choice.choseNoSubtitles();
        else if (plays)
            m_choice.chose(asked);
        // Handed over again at once, so that items opened next follow the new choice.
        m_engine->setTrackLanguages(languages());
    }
    _rebuild();
}

void TracksPanelState::_rebuild()
{
    const QList<MediaTrack> tracks = m_engine ? m_engine->tracks() : QList<MediaTrack>();
    QList<Row> rows;
    rows.append({ Row::Kind::heading, QStringLiteral("Audio") });
    addTracks(rows, tracks, MediaTrack::Kind::audio);
    // Only the heading is there, so no audio track was added.
    if (rows.size() == 1)
        rows.append({ Row::Kind::empty, QStringLiteral("No audio") });
    rows.append({ Row::Kind::heading, QStringLiteral("Subtitles") });
    const bool anySubtitle = std::any_of(tracks.cbegin(), tracks.cend(),
        [](const MediaTrack &t) { return t.kind == MediaTrack::Kind::subtitle && t.selected; });
    rows.append({ Row::Kind::subtitle, QStringLiteral("Off"), !anySubtitle, 0 });
    addTracks(rows, tracks, MediaTrack::Kind::subtitle);
    rows.append({ Row::Kind::heading, QStringLiteral("Picture") });
    for (const Aspect aspect : { Aspect::automatic, Aspect::wide, Aspect::standard, Aspect::fill }) {
        rows.append({ Row::Kind::aspect, MediaTracks::aspectName(aspect), m_picture->aspect() == aspect, 0, aspect });
    }
    // Checked marks a zoom other than 100; choosing the row resets it.
    rows.append({ Row::Kind::zoom, QStringLiteral("Zoom %1%").arg(m_picture->zoom()), m_picture->zoom() != 100 });

    // The cursor stays on the same kind of row where it can.
    const int cursor = qBound(-1, m_cursor, int(rows.size()) - 1);
    m_rows = std::move(rows);
    emit rowsChanged();
    // The index was clamped to the new list: with the cursor on row 13 and 12 rows left, it
    // becomes 11. The new rows are in place first, so listeners to the cursor find a row that
    // exists.
    _setCursor(cursor);
    // Searching downwards always finds a row, because the list ends with the zoom row, which is
    // choosable.
    if (m_cursor >= 0 && !m_rows[m_cursor].choosable())
        moveCursor(1);
}

void TracksPanelState::_setCursor(int cursor)
{
    if (m_cursor == cursor)
        return;
    m_cursor = cursor;
    emit cursorChanged();
}

QVariantList TracksPanelState::rows() const
{
    // Indexed by Row::Kind, so the names must keep the order of that enum.
    static const char *const kinds[] = { "heading", "empty", "audio", "subtitle", "aspect", "zoom" };
    QVariantList list;
    for (const Row &row : m_rows) {
        list.append(QVariantMap { { QStringLiteral("kind"), QString::fromLatin1(kinds[int(row.kind)]) },
            { QStringLiteral("label"), row.label }, { QStringLiteral("checked"), row.checked } });
    }
    return list;
}

} // namespace vesk
