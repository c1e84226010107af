import QtQuick
import Vesk.Base

// A small text pill. With a colour, fill and 1 px border are that colour; without one (left
// transparent) it is translucent white with a faint border.
Item {
    id: chip

    property string text
    property color color: "transparent"

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 10

    Rectangle {
        anchors.fill: parent
        radius: 30
        color: chip.color.a > 0 ? chip.color : Theme.translucentFill
        border.width: 1
        border.color: chip.color.a > 0 ? chip.color : Theme.hairline
    }
    VText {
        id: label
        anchors.centerIn: parent
        text: chip.text
        textFormat: Text.PlainText
        size: 13
        font.weight: Font.DemiBold
    }
}
