import QtQuick
import Vesk.Base

// A key hint of the list screens' footer: the keys in white, then, two spaces of their font further,
// what they do in grey.
Row {
    property string keys
    property string action

    spacing: twoSpaces.advanceWidth

    TextMetrics {
        id: twoSpaces
        font: keysText.font
        text: "  "
    }
    VText {
        id: keysText
        text: parent.keys
        color: "white"
        size: 13
        font.weight: Font.DemiBold
    }
    VText {
        text: parent.action
        color: Theme.grey
        size: 13
    }
}
