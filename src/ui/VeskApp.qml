import QtQuick
import QtQuick.Controls.Basic
import Vesk.Ui

// The root application view: the window, its theme and the navigation stack with RootGate at the
// bottom. Hidden until the entry point has placed it and its first frame can be drawn.
ApplicationWindow {
    id: window

    visible: false
    title: "Vesk TV"
    color: Theme.pageBackground
    font.family: Theme.fontFamily

    palette {
        window: Theme.pageBackground
        windowText: Theme.text
        base: Theme.fieldFill
        text: Theme.text
        button: Theme.translucentFill
        buttonText: Theme.text
        brightText: Theme.text
        highlight: Theme.primary
        highlightedText: Theme.text
        toolTipBase: Theme.tooltipFill
        toolTipText: Theme.text
        placeholderText: Theme.fieldHint
        mid: Theme.hairline
        dark: Theme.canvas
    }

    StackView {
        id: stack

        anchors.fill: parent
        focus: true
        initialItem: RootGate {}

        // Pages fade in over the page below, and out again when closed.
        pushEnter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 180; easing.type: Easing.OutCubic }
        }
        pushExit: Transition {
            PauseAnimation { duration: 180 }
        }
        popEnter: Transition {
            PauseAnimation { duration: 180 }
        }
        popExit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 180; easing.type: Easing.OutCubic }
        }
        replaceEnter: pushEnter
        replaceExit: pushExit
    }

    Component.onCompleted: Navigation.stack = stack
}
