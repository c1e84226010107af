import QtQuick
import Vesk.Base

// A button of the on-demand controls: a Material glyph, with a label beside it when it has one, that
// brightens under the pointer. It takes no keyboard focus, so the player's keys keep working after a
// click.
Item {
    id: button

    property string glyph
    property string label
    property string tooltip
    signal clicked

    implicitWidth: button.label === "" ? 44 : content.implicitWidth + 16
    implicitHeight: 44

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.spacingXS

        MdIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: button.glyph
            size: button.label === "" ? 30 : 24
            color: area.containsMouse ? "white" : Theme.controlIcon
        }
        VText {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.label !== ""
            text: button.label
            color: area.containsMouse ? "white" : Theme.controlIcon
            size: 15
            font.weight: Font.Bold
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
    VToolTip {
        visible: area.containsMouse && button.tooltip !== ""
        text: button.tooltip
    }
}
