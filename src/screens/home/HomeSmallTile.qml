import QtQuick
import Vesk.Base

// A small tile of the home screen: favourites, search or settings.
FocusCard {
    id: card

    property string label
    property string icon

    focusScale: Theme.smallTileScale
    hoverRadius: 16
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: 16
        border.width: card.highlighted ? 3 : 0
        border.color: "white"
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.smallTileStart }
            GradientStop { position: 1; color: Theme.smallTileEnd }
        }

        Shadow {
            visible: card.highlighted
            shadowColor: Theme.shadow
            blur: 26
            offsetY: 10
            radius: 16
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: Theme.spacingXL

        VIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: card.icon
            size: 26
            color: "white"
        }
        VText {
            anchors.verticalCenter: parent.verticalCenter
            text: card.label
            color: "white"
            size: 17
            font.weight: Font.ExtraBold
            font.letterSpacing: 1.5
        }
    }
}
