import QtQuick
import QtQuick.Controls.Basic
import Vesk.Base

// A text field that takes the focus as the page opens, and an autofocus card that comes too late.
BackKey {
    TextField {
        objectName: "field"
        width: 200
        Component.onCompleted: forceActiveFocus()
    }
    FocusCard {
        objectName: "late"
        y: 100
        width: 100
        height: 100
        focusScale: 1.0
        autofocus: true
    }
}
