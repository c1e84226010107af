import QtQuick
import Vesk.Base

// A text field that has the focus.
BackKey {
    objectName: "withField"

    VTextField {
        objectName: "field"
        width: 300
        Component.onCompleted: forceActiveFocus()
    }
}
