import QtQuick
import Vesk.Base

// "Back" at the top left of the details screens: closes the screen.
FocusCard {
    id: button

    focusScale: Theme.chipScale
    hoverRadius: height / 2
    implicitWidth: content.implicitWidth + 28
    implicitHeight: content.implicitHeight + 16
    Accessible.role: Accessible.Button
    Accessible.name: "Back"

    onTap: Navigation.back()

    Rectangle {
        anchors.fill: parent
        radius: 30
        color: button.highlighted ? Theme.backButtonLit : "transparent"
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.spacingM

        VIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "back"
            size: 22
            color: "white"
        }
        VText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Back"
            color: "white"
            size: 15
            font.weight: Font.DemiBold
        }
    }
}
