#pragma once
// The tracks panel: the audio and subtitle tracks of the playing item as the engine reports them, and
// the picture's shape and zoom, as one list of rows with a cursor the keys move. Choosing a row
// switches at once; what plays afterwards is read back from the engine, so a switch that fails leaves
// the list as playback is. The language of a chosen track carries on to the items opened next.

#include "player/PictureState.h"
#include "player/PlayerEngine.h"
#include "player/PlayerState.h"
#include "player/TrackChoice.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace vesk
{

class TracksPanelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the player controller.")

    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    // Each row a map: kind ("heading", "empty", "audio", "subtitle", "aspect", "zoom"), label, checked.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(int cursor READ cursor NOTIFY cursorChanged)

public:
    struct Row {
        enum class Kind { heading, empty, audio, subtitle, aspect, zoom };
        Kind kind;
        QString label;
        bool checked = false;
        qint64 trackId = 0; // the track of an audio or subtitle row; 0 for "Off"
        Aspect aspect = Aspect::automatic;

        bool choosable() const { return kind != Kind::heading && kind != Kind::empty; }
    };

    TracksPanelState(PictureState *picture, std::shared_ptr<PlayerState> state, QObject *parent = nullptr);

    void setEngine(PlayerEngine *engine);
    void stop();

    void toggle();
    void close();
    // Moves the cursor to the next row that can be chosen, up (-1) or down (1).
    void moveCursor(int step);
    // Chooses a row: a track plays, the shape changes, the zoom goes back to 100 %.
    void choose(int row);
    void chooseAtCursor() { choose(m_cursor); }
    bool cursorOnZoom() const
    {
        return m_cursor >= 0 && m_cursor < m_rows.size() && m_rows[m_cursor].kind == Row::Kind::zoom;
    }

    bool isOpen() const { return m_open; }
    QVariantList rows() const;
    const QList<Row> &rowList() const { return m_rows; }
    int cursor() const { return m_cursor; }
    TrackLanguages languages() const;

signals:
    void openChanged();
    void rowsChanged();
    void cursorChanged();

private:
    void _rebuild();
    void _onTracks();
    void _setCursor(int cursor);

    PictureState *m_picture;
    std::shared_ptr<PlayerState> m_state;
    QPointer<PlayerEngine> m_engine;
    TrackChoice m_choice;
    QList<Row> m_rows;
    int m_cursor = -1;
    bool m_open = false;
    bool m_stopped = false;
    // The track asked for and not yet reported playing.
    std::optional<MediaTrack> m_asked;
};

} // namespace vesk
