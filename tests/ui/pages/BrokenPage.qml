import QtQuick
import Vesk.Base

// A page with a binding that fails: reading a property of nothing.
BackKey {
    property Item missing: null

    property real broken: missing.width
}
