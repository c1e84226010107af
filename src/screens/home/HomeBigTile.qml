import QtQuick
import Vesk.Base
import Vesk.Screens

// A catalogue tile of the home screen: the gradient box with the pattern, the icon and the label, the
// count badge once the catalogue has loaded, the status strip and the veil while it loads.
FocusCard {
    id: card

    required property HomeTile tile
    property string label
    property string icon
    // Bottom colour, top colour.
    property color bottomColor
    property color topColor
    property bool large: false

    readonly property real border: highlighted ? 4 : 0

    focusScale: Theme.bigTileScale
    hoverRadius: 18
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: 18
        border.width: card.border
        border.color: "white"
        gradient: Gradient {
            GradientStop { position: 0; color: card.topColor }
            GradientStop { position: 1; color: card.bottomColor }
        }

        Shadow {
            visible: card.highlighted
            shadowColor: Theme.tileShadow
            blur: 34
            offsetY: 14
            radius: 18
        }
    }

    // The content, inside the border.
    Item {
        id: content

        anchors.fill: parent
        anchors.margins: card.border
        readonly property real radius: 18 - card.border

        RoundedImage {
            anchors.fill: parent
            radius: content.radius
            cover: true
            opacity: 0.28
            source: "qrc:/vesk/assets/images/pattern.png"
        }

        Column {
            anchors.centerIn: parent
            spacing: Theme.spacingL

            VIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: card.icon
                size: card.large ? 92 : 68
                color: "white"
            }
            VText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.label
                color: "white"
                size: card.large ? 34 : 26
                font.weight: Font.ExtraBold
                font.letterSpacing: 2
            }
        }

        Rectangle {
            objectName: card.objectName + "Badge"
            visible: card.tile.badge !== ""
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 12
            anchors.rightMargin: 12
            width: badgeText.implicitWidth + 2 * 10
            height: badgeText.implicitHeight + 2 * 4
            radius: 20
            color: Theme.tileBadgeFill
            border.width: 1
            border.color: Theme.tileBadgeBorder

            VText {
                id: badgeText
                anchors.centerIn: parent
                text: card.tile.badge
                color: "white"
                size: 13
                font.weight: Font.Bold
            }
        }

        Rectangle {
            objectName: card.objectName + "Strip"
            visible: card.tile.status !== ""
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.bottomMargin: 14
            height: statusText.implicitHeight + 2 * 6
            radius: 20
            color: Theme.tileBadgeFill

            VText {
                id: statusText
                objectName: card.objectName + "Status"
                anchors.centerIn: parent
                width: parent.width - 2 * 12
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: card.tile.status
                color: "white"
                size: 12.5
            }
        }

        Rectangle {
            objectName: card.objectName + "Veil"
            visible: card.tile.loading
            anchors.fill: parent
            radius: content.radius
            color: Theme.tileVeil
        }
    }
}
