import QtQuick
import QtQuick.Layouts
import Vesk.Base

// The app's button: a rounded box with an optional icon and a label. Primary buttons are red-orange;
// the others are translucent and turn violet when highlighted.
FocusCard {
    id: button

    property string label
    property string icon
    property bool primary: false
    property bool expand: false

    focusScale: Theme.buttonScale
    implicitHeight: 54
    implicitWidth: content.implicitWidth + 2 * 26
    Layout.fillWidth: expand
    Accessible.role: Accessible.Button
    Accessible.name: label

    Shadow {
        visible: button.highlighted
        shadowColor: button.primary ? Theme.warmGlow : Theme.violetGlow
        blur: 22
        offsetY: 8
        radius: 12
    }

    // The gradient fill of a primary or highlighted button; the stops follow the state.
    Rectangle {
        anchors.fill: parent
        radius: 12
        visible: button.primary || button.highlighted
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: button.primary ? Theme.warmStart : Theme.violetStart }
            GradientStop { position: 1; color: button.primary ? Theme.warmEnd : Theme.violetEnd }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: button.primary || button.highlighted ? "transparent" : Theme.translucentFill
        border.width: 2
        border.color: button.highlighted ? "white" : (button.primary ? "transparent" : Theme.hairline)
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.spacingL

        VIcon {
            visible: button.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: button.icon
            size: 20
            color: "white"
        }
        VText {
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            color: "white"
            size: 15.5
            font.weight: Font.DemiBold
        }
    }
}
