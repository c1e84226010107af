import QtQuick
import Vesk.Base

// A long text in a box of its own height: Tab reaches it, the arrows scroll it, the wheel too.
FocusScope {
    id: box

    property alias text: noticesText.text

    objectName: "aboutNotices"
    height: Math.min(160, notices.contentHeight)
    activeFocusOnTab: true

    Keys.onUpPressed: notices.flick(0, 800)
    Keys.onDownPressed: notices.flick(0, -800)

    Flickable {
        id: notices
        anchors.fill: parent
        clip: true
        contentHeight: noticesText.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        VText {
            id: noticesText
            objectName: "aboutNoticesText"
            width: notices.width
            color: Theme.grey
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: 6
        border.width: box.activeFocus ? 2 : 0
        border.color: Theme.focusRing
    }
}
