import QtQuick
import Vesk.Base

// A key hint of the list screens' footer: the keys in white, then what they do in grey.
Row {
    property string keys
    property string action

    spacing: 0

    VText {
        text: parent.keys + "  "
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
