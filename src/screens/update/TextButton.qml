import QtQuick
import Vesk.Base

// A button that is only its label; highlighted it gets a faint fill and the focus colour's outline.
FocusCard {
    id: button

    property string label

    focusScale: Theme.buttonScale
    implicitHeight: 44
    implicitWidth: text.implicitWidth + 2 * 20
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: button.highlighted ? Theme.translucentFill : "transparent"
        border.width: button.highlighted ? 2 : 0
        border.color: Theme.focusRing
    }
    VText {
        id: text
        anchors.centerIn: parent
        text: button.label
        size: 15
        font.weight: Font.DemiBold
    }
}
