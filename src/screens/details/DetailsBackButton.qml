import QtQuick
import Vesk.Base

// "Back" at the top left of the details screens: closes the screen.
FocusCard {
    id: button

    focusScale: 1.04
    hoverRadius: height / 2
    implicitWidth: content.implicitWidth + 28
    implicitHeight: content.implicitHeight + 16
    Accessible.role: Accessible.Button
    Accessible.name: "Back"

    onTap: Navigation.back()

    Rectangle {
        anchors.fill: parent
        radius: 30
        color: button.highlighted ? "#337E7E7E" : "transparent"
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8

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
