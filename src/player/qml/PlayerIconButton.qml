import QtQuick
import Vesk.Base

// A round icon button of the player's header row, with a tooltip.
FocusCard {
    id: button

    property string icon
    property real iconSize: 26
    property string tooltip

    focusScale: Theme.headIconScale
    hoverRadius: width / 2
    implicitWidth: iconSize + 20
    implicitHeight: iconSize + 20
    Accessible.role: Accessible.Button
    Accessible.name: tooltip

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.highlighted ? Theme.highlightFill : "transparent"
        border.width: button.highlighted ? 2 : 0
        border.color: "white"
    }
    VIcon {
        anchors.centerIn: parent
        name: button.icon
        size: button.iconSize
        color: "white"
    }
    VToolTip {
        visible: button.hovered
        text: button.tooltip
    }
}
