import QtQuick
import Vesk.Base

// A quieter button: a pill outline with a label and an optional Material glyph; the outline turns to
// the focus colour when highlighted.
FocusCard {
    id: button

    property string label
    property string glyph

    focusScale: Theme.buttonScale
    hoverRadius: height / 2
    implicitHeight: 44
    implicitWidth: content.implicitWidth + 2 * 24
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: button.highlighted ? Theme.translucentFill : "transparent"
        border.width: button.highlighted ? 2 : 1
        border.color: button.highlighted ? Theme.focusRing : Theme.outline
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.spacingM

        MdIcon {
            visible: button.glyph !== ""
            anchors.verticalCenter: parent.verticalCenter
            glyph: button.glyph
            size: 18
            color: Theme.text
        }
        VText {
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            size: 14.5
            font.weight: Font.DemiBold
        }
    }
}
