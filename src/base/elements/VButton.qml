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

    focusScale: Ui.buttonScale
    implicitHeight: 54
    implicitWidth: content.implicitWidth + 2 * 26
    Layout.fillWidth: expand
    Accessible.role: Accessible.Button
    Accessible.name: label

    Shadow {
        visible: button.highlighted
        shadowColor: button.primary ? "#66FF4B2B" : "#668E2DE2"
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
            GradientStop { position: 0; color: button.primary ? "#FFFF4B2B" : "#FF4A00E0" }
            GradientStop { position: 1; color: button.primary ? "#FFFF416C" : "#FF8E2DE2" }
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
        spacing: 10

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
