import QtQuick
import Vesk.Base

// A Material Design glyph by name ("cloud_off", "live_tv", ...).
Text {
    property string glyph
    property real size: 24

    text: Ui.glyph(glyph)
    color: Theme.grey
    font.family: Ui.materialFontFamily
    font.pixelSize: Math.round(size)
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
