import QtQuick
import Vesk.Base

// Text in the app's font and light body colour; `size` in logical pixels.
Text {
    property real size: 15
    color: Theme.text
    font.family: Theme.fontFamily
    font.pixelSize: Math.round(size)
    renderType: Text.QtRendering
}
