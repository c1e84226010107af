import QtQuick
import Vesk.Base

// A round icon button of a screen's header, with a tooltip.
FocusCard {
    id: head

    property string icon
    property string tooltip

    focusScale: Theme.headIconScale
    hoverRadius: width / 2
    implicitWidth: 48
    implicitHeight: 48
    Accessible.role: Accessible.Button
    Accessible.name: tooltip

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: head.highlighted ? Theme.highlightFill : "transparent"
        border.width: head.highlighted ? 2 : 0
        border.color: "white"
    }
    VIcon {
        anchors.centerIn: parent
        name: head.icon
        size: 24
        color: "white"
    }
    VToolTip {
        visible: head.hovered && head.tooltip !== ""
        text: head.tooltip
    }
}
