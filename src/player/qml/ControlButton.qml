import QtQuick
import Vesk.Base

// A button of the on-demand controls: a Material glyph that brightens under the pointer. It takes no
// keyboard focus, so the player's keys keep working after a click.
Item {
    id: button

    property string glyph
    property string tooltip
    signal clicked

    implicitWidth: 44
    implicitHeight: 44

    MdIcon {
        anchors.centerIn: parent
        glyph: button.glyph
        size: 30
        color: area.containsMouse ? "white" : Theme.controlIcon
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
