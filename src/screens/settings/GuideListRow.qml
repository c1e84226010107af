import QtQuick
import Vesk.Base

// One line of a list in the programme guide's settings: a source's state or a channel's name, lit while
// its list has the focus and it is the current line.
Rectangle {
    id: row

    property alias text: label.text
    property bool current: false
    property bool failed: false

    implicitHeight: 34
    radius: 8
    color: current ? Theme.cardFillLit : Theme.cardFill
    border.width: current ? 2 : 0
    border.color: Theme.focusRing

    VText {
        id: label
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideMiddle
        size: 13.5
        color: row.failed ? Theme.error : Theme.paragraph
    }
}
