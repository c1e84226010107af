import QtQuick
import Vesk.Base

// A message at the bottom of a screen: show(text) slides it in on the surface colour; it leaves by
// itself after `duration` milliseconds.
Item {
    id: bar

    property int duration: 4000
    property string text

    function show(message) {
        text = message
        shown = true
        hideTimer.restart()
    }

    property bool shown: false

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    height: box.height + 24
    z: 100

    Rectangle {
        id: box

        anchors.horizontalCenter: parent.horizontalCenter
        y: bar.shown ? 0 : bar.height + 8
        width: Math.min(bar.width - 48, label.implicitWidth + 48)
        height: label.implicitHeight + 28
        radius: 10
        color: Theme.messageBarFill
        border.width: 1
        border.color: Theme.hairline
        opacity: bar.shown ? 1 : 0

        Behavior on y {
            NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
        }
        Behavior on opacity {
            NumberAnimation { duration: 200 }
        }

        VText {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, bar.width - 96)
            text: bar.text
            wrapMode: Text.Wrap
            color: Theme.text
        }
    }

    Timer {
        id: hideTimer
        interval: bar.duration
        onTriggered: bar.shown = false
    }
}
