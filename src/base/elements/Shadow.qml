import QtQuick
import Vesk.Base

// A soft drop shadow or glow behind its parent's box (put it first among the parent's children).
Image {
    id: shadow

    property color shadowColor: Theme.shadow
    property real blur: 22
    property real radius: 12
    property real offsetY: 8
    readonly property int margin: Ui.shadowMargin(blur)
    readonly property int boxWidth: parent ? Math.round(parent.width) : 0
    readonly property int boxHeight: parent ? Math.round(parent.height) : 0

    x: -margin
    y: -margin + offsetY
    z: -1
    width: boxWidth + 2 * margin
    height: boxHeight + 2 * margin
    sourceSize.width: width
    sourceSize.height: height
    source: boxWidth > 0 && boxHeight > 0 ? Ui.shadowSource(shadowColor, blur, radius, boxWidth, boxHeight) : ""
    asynchronous: true
    smooth: true
}
