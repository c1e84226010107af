import QtQuick
import QtQuick.Controls.Basic
import Vesk.Base

// The app's tooltip: a dark surface box with light text.
ToolTip {
    id: tip

    delay: 450
    timeout: -1
    padding: 8
    leftPadding: 12
    rightPadding: 12

    contentItem: VText {
        text: tip.text
        size: 13
        color: Theme.text
    }
    background: Rectangle {
        color: Theme.tooltipFill
        radius: Theme.tooltipRadius
        border.width: 1
        border.color: Theme.hairline
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 }
    }
}
