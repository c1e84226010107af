import QtQuick
import QtQuick.Controls.Basic
import Vesk.Base

// The app's page stack, made and driven by Navigation: the root screen at the bottom, the pages above
// it. Arrow keys that no element of the page used move the keyboard focus to the nearest element in
// their direction.
StackView {
    id: stack

    // How the next change looks; Navigation sets it before each push and pop.
    property int transition: Navigation.Fade
    readonly property bool fades: transition === Navigation.Fade

    anchors.fill: parent
    focus: true

    // Fade: the page fades in over the page below, which stays until it is covered, and out again.
    // Standard: the page slides in from the right while the page below slides out to the left.
    pushEnter: Transition {
        NumberAnimation { property: "opacity"; from: stack.fades ? 0 : 1; to: 1; duration: stack.fades ? 180 : 0; easing.type: Easing.OutCubic }
        NumberAnimation { property: "x"; from: stack.fades ? 0 : stack.width; to: 0; duration: stack.fades ? 0 : 400; easing.type: Easing.OutCubic }
    }
    pushExit: Transition {
        PauseAnimation { duration: stack.fades ? 180 : 0 }
        NumberAnimation { property: "x"; from: 0; to: stack.fades ? 0 : -stack.width; duration: stack.fades ? 0 : 400; easing.type: Easing.OutCubic }
    }
    popEnter: Transition {
        PauseAnimation { duration: stack.fades ? 180 : 0 }
        NumberAnimation { property: "x"; from: stack.fades ? 0 : -stack.width; to: 0; duration: stack.fades ? 0 : 400; easing.type: Easing.OutCubic }
    }
    popExit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: stack.fades ? 0 : 1; duration: stack.fades ? 180 : 0; easing.type: Easing.OutCubic }
        NumberAnimation { property: "x"; from: 0; to: stack.fades ? 0 : stack.width; duration: stack.fades ? 0 : 400; easing.type: Easing.OutCubic }
    }
    replaceEnter: pushEnter
    replaceExit: pushExit

    Keys.onPressed: event => event.accepted = Ui.moveFocus(Window.activeFocusItem, event.key)
}
