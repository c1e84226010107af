import QtQuick
import Vesk.Base

// Wraps a screen: Escape and the keyboard's back key close the top page, wherever the focus is inside
// the screen (text fields included). The wrapper is also the screen's own focus point, so Escape works
// before any control has been focused.
FocusPoint {
    id: root

    focus: true

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            event.accepted = true
            Navigation.back()
        }
    }

    Component.onCompleted: forceActiveFocus()
}
