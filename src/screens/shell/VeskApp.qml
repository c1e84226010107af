import QtQuick
import QtQuick.Controls.Basic
import Vesk.Base

// The root application view: the window and its theme. AppShell puts the navigation stack into it, with
// RootGate as its first screen. Hidden until the entry point has placed it and its first frame can be
// drawn.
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
}
