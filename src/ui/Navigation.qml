pragma Singleton
import QtQuick
import QtQuick.Controls.Basic

// The navigation stack of the app, set by VeskApp: the root (RootGate) at the bottom, every other
// screen a page above it.
QtObject {
    property StackView stack: null
    readonly property int depth: stack ? stack.depth : 0

    // Opens a page (a Component or a QML file address) on top; it fades in.
    function push(page, properties) {
        return stack ? stack.push(page, properties || {}) : null
    }

    // Closes the top page; the first screen of the app is never closed this way.
    function back() {
        if (stack && stack.depth > 1)
            stack.pop()
    }

    // Closes every page above the root.
    function popToRoot() {
        if (stack && stack.depth > 1)
            stack.pop(null)
    }
}
