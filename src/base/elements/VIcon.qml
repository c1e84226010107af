import QtQuick
import Vesk.Base

// One of the app's vector icons (assets/svg/NAME.svg), whole and centred in a size-by-size square,
// painted entirely in `color`.
Image {
    property string name
    property real size: 24
    property color color: "white"

    width: size
    height: size
    sourceSize.width: size
    sourceSize.height: size
    source: name !== "" ? Ui.iconSource(name, color) : ""
    fillMode: Image.PreserveAspectFit
    smooth: true
}
