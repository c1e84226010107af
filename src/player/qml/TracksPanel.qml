import QtQuick
import QtQuick.Controls.Basic
import Vesk.Base
import Vesk.Player

// The tracks panel, a card at the right under the header row: sound, subtitles and the picture, the
// chosen ones ticked and the keys' cursor lit. It takes no keyboard focus; the player's keys move the
// cursor and choose, and a click chooses the row under the pointer.
Rectangle {
    id: panel

    property PlayerController controller
    readonly property TracksPanelState tracks: controller.tracks

    // As tall as its rows, up to the room it is given.
    implicitHeight: list.contentHeight + list.anchors.topMargin + list.anchors.bottomMargin
    radius: 16
    color: Theme.drawerStart
    border.width: 1
    border.color: Theme.hairline

    // The panel takes the pointer; clicks do not fall through to the video.
    MouseArea {
        anchors.fill: parent
    }

    ListView {
        id: list

        anchors.fill: parent
        anchors.margins: 16
        anchors.topMargin: 8
        clip: true
        model: panel.tracks.rows
        currentIndex: panel.tracks.cursor
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: VScrollBar {}

        onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)

        delegate: TrackRow {
            width: ListView.view.width
            lit: ListView.isCurrentItem
            onChosen: row => panel.controller.chooseTrackRow(row)
            onZoomed: steps => panel.controller.zoomBy(steps)
        }
    }
}
