import QtQuick
import Vesk.Base

// One card asking for the focus.
BackKey {
    FocusCard {
        objectName: "first"
        width: 100
        height: 100
        focusScale: 1.0
        autofocus: true
    }
}
