import QtQuick
import Vesk.Base
import Vesk.Player

// One row of the tracks panel: a heading, or a choice with its tick, lit where the keys' cursor is. A
// click chooses it; the zoom row has its two buttons.
Item {
    id: row

    required property int index
    required property var modelData
    property bool lit: false
    readonly property bool heading: modelData.kind === "heading"

    signal chosen(int row)
    signal zoomed(int steps)

    objectName: "trackRow" + index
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
            onClicked: row.chosen(row.index)
        }
        Row {
            id: zoomButtons
            visible: row.modelData.kind === "zoom"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter

            ControlButton {
                glyph: "zoom_out"
                tooltip: "Zoom out (-)"
                onClicked: row.zoomed(-1)
            }
            ControlButton {
                glyph: "zoom_in"
                tooltip: "Zoom in (+)"
                onClicked: row.zoomed(1)
            }
        }
    }
}
