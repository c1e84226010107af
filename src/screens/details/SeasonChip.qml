import QtQuick
import Vesk.Base

// One season to choose above the episode rows; the chosen season's text is orange.
FocusCard {
    id: chip

    property string label
    property bool selected: false

    focusScale: Theme.chipScale
    hoverRadius: height / 2
    implicitWidth: text.implicitWidth + 40
    implicitHeight: text.implicitHeight + 18
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: 30
        color: Theme.chipFill
        border.width: chip.highlighted ? 2 : 1.5
        border.color: chip.highlighted ? Theme.focusRing : Theme.hairline
    }
    VText {
        id: text
        anchors.centerIn: parent
        text: chip.label
        size: 15
        font.weight: Font.DemiBold
        color: chip.selected ? Theme.secondary : "white"
    }
}
