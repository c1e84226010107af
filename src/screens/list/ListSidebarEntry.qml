import QtQuick
import Vesk.Base

// One entry of a list screen's sidebar: its icon, name and count, the orange bar when selected and a
// faint glow while highlighted.
FocusCard {
    id: entry

    required property string entryId
    required property string icon
    required property string name
    required property int count
    required property bool selected

    focusScale: Theme.flatScale
    hoverRadius: 8
    height: 44
    Accessible.role: Accessible.Button
    Accessible.name: name

    // Rounded on the right side only: the left corners are covered by a square box.
    Rectangle {
        visible: entry.highlighted
        anchors.fill: parent
        radius: 8
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.sidebarGlowStart }
            GradientStop { position: 1; color: Theme.sidebarGlowEnd }
        }
    }
    Rectangle {
        visible: entry.highlighted
        width: 8
        height: parent.height
        color: Theme.sidebarEdge
    }
    Rectangle {
        visible: entry.selected
        width: 4
        height: parent.height
        color: Theme.secondary
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 12
        spacing: Theme.spacingL

        VIcon {
            visible: entry.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: entry.icon
            size: 18
            color: entry.selected ? Theme.secondary : Theme.grey
        }
        VText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - countText.width - 10
            text: entry.name
            size: 15
            maximumLineCount: 1
            elide: Text.ElideRight
            color: entry.selected ? Theme.secondary : entry.highlighted ? "white" : Theme.paragraph
        }
    }
    VText {
        id: countText

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: entry.count
        color: Theme.grey
        size: 12.5
    }
}
