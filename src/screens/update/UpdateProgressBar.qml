import QtQuick
import Vesk.Base

// The download's bar: 8 high, rounded, on a faint track; filled to `value` when `known`, otherwise a
// short bar that keeps moving across.
Rectangle {
    id: bar

    property bool known: false
    property real value: 0

    implicitHeight: 8
    radius: 6
    color: Theme.cardFill
    clip: true

    Rectangle {
        visible: bar.known
        width: bar.width * Math.max(0, Math.min(1, bar.value))
        height: parent.height
        radius: 6
        color: Theme.primary

        Behavior on width {
            NumberAnimation { duration: 120 }
        }
    }

    Rectangle {
        id: runner
        visible: !bar.known
        width: bar.width * 0.3
        height: parent.height
        radius: 6
        color: Theme.primary

        NumberAnimation on x {
            running: runner.visible
            loops: Animation.Infinite
            from: -runner.width
            to: bar.width
            duration: 1200
            easing.type: Easing.InOutQuad
        }
    }
}
