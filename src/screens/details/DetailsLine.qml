import QtQuick
import Vesk.Base

// One "Label: value" line of a movie's details, the label in grey; 8 below it.
Item {
    id: line

    property string label
    property string value

    implicitHeight: Math.max(name.implicitHeight, text.implicitHeight) + 8

    VText {
        id: name
        text: line.label + ": "
        color: Theme.grey
        size: 15
    }
    VText {
        id: text
        x: name.width
        width: parent.width - name.width
        text: line.value
        textFormat: Text.PlainText
        size: 15
        wrapMode: Text.Wrap
    }
}
