import QtQuick
import Vesk.Base

// One row of the settings screen: icon, title, value and, for a row that does something, a chevron.
// A row without an action takes the focus and grows like the others but keeps its quiet colours.
FocusCard {
    id: row

    property string icon
    property string title
    property string value
    property bool action: false
    readonly property bool lit: highlighted && action

    focusScale: Theme.rowScale
    hoverRadius: 14
    height: 64
    Accessible.role: action ? Accessible.Button : Accessible.StaticText
    Accessible.name: title

    // The card's tap handler is always attached; the pointer only says "click" on rows that act.
    HoverHandler {
        cursorShape: row.action ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: row.lit ? Theme.cardFillLit : Theme.cardFill
        border.width: row.lit ? 2 : 0
        border.color: Theme.focusRing
    }

    VIcon {
        id: iconItem
        anchors.left: parent.left
        anchors.leftMargin: 22
        anchors.verticalCenter: parent.verticalCenter
        name: row.icon
        size: 24
        color: row.lit ? "white" : Theme.grey
    }
    VText {
        id: titleItem
        anchors.left: iconItem.right
        anchors.leftMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        width: 360
        text: row.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        size: 16
    }
    VText {
        objectName: row.objectName + "Value"
        anchors.left: titleItem.right
        anchors.right: chevron.visible ? chevron.left : parent.right
        anchors.rightMargin: chevron.visible ? 12 : 22
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: row.value
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        color: Theme.grey
        size: 15
    }
    VIcon {
        id: chevron
        visible: row.action
        anchors.right: parent.right
        anchors.rightMargin: 22
        anchors.verticalCenter: parent.verticalCenter
        name: "back"
        size: 20
        color: Theme.grey
        rotation: 180
    }
}
