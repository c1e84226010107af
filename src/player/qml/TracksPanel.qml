import QtQuick
import QtQuick.Controls.Basic
import Vesk.Base
import Vesk.Player

// The tracks panel, a card at the right under the header row: sound, subtitles and the picture, the chosen ones ticked and the
// keys' cursor lit. It takes no keyboard focus; the player's keys move the cursor and choose, and a
// click chooses the row under the pointer.
Rectangle {
    id: panel

    property PlayerController controller
    readonly property TracksPanelState tracks: controller.tracks

    // As tall as its rows, up to the room it is given.
    implicitHeight: list.contentHeight + list.anchors.topMargin + list.anchors.bottomMargin
    radius: 16
    color: "#F0101216"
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

        delegate: Item {
            id: row

            required property int index
            required property var modelData
            readonly property bool heading: modelData.kind === "heading"
            readonly property bool lit: index === panel.tracks.cursor

            objectName: "trackRow" + index
            width: ListView.view.width
            height: heading ? 40 : 46

            VText {
                visible: row.heading
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                text: row.modelData.label
                color: Theme.grey
                size: 13
                font.weight: Font.Bold
                font.letterSpacing: 1.2
            }

            Rectangle {
                visible: !row.heading
                anchors.fill: parent
                anchors.bottomMargin: 4
                radius: 10
                color: row.lit ? Theme.highlightFill : "transparent"
                border.width: row.lit ? 2 : 0
                border.color: "white"

                MdIcon {
                    id: tick
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "check"
                    size: 20
                    color: Theme.secondary
                    opacity: row.modelData.checked ? 1 : 0
                }
                VText {
                    anchors.left: tick.right
                    anchors.leftMargin: 10
                    anchors.right: zoomButtons.visible ? zoomButtons.left : parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.label
                    textFormat: Text.PlainText
                    color: row.modelData.kind === "empty" ? Theme.grey : "white"
                    size: 15
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: row.modelData.kind !== "empty"
                    cursorShape: Qt.PointingHandCursor
                    onClicked: panel.controller.chooseTrackRow(row.index)
                }
                Row {
                    id: zoomButtons
                    visible: row.modelData.kind === "zoom"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter

                    ControlButton {
                        glyph: "zoom_out"
                        tooltip: "Zoom out (-)"
                        onClicked: panel.controller.zoomBy(-1)
                    }
                    ControlButton {
                        glyph: "zoom_in"
                        tooltip: "Zoom in (+)"
                        onClicked: panel.controller.zoomBy(1)
                    }
                }
            }
        }
    }
}
