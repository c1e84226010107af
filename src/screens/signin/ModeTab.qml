import QtQuick
import Vesk.Base

// One half of the sign-in screen's choice between an Xtream account and a playlist.
FocusCard {
    id: tab

    property string label
    property string icon
    property bool selected: false

    focusScale: Theme.flatScale
    hoverRadius: height / 2
    Accessible.role: Accessible.PageTab
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        visible: tab.selected
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.warmStart }
            GradientStop { position: 1; color: Theme.warmEnd }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: !tab.selected && tab.highlighted ? Theme.translucentFill : "transparent"
        border.width: tab.activeFocus ? 2 : 0
        border.color: tab.selected ? "white" : Theme.focusRing
    }
    Row {
        anchors.centerIn: parent
        spacing: Theme.spacingM

        VIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: tab.icon
            size: 18
            color: tab.selected || tab.highlighted ? "white" : Theme.grey
        }
        VText {
            anchors.verticalCenter: parent.verticalCenter
            text: tab.label
            size: 15
            font.weight: Font.DemiBold
            color: tab.selected || tab.highlighted ? "white" : Theme.grey
        }
    }
}
