import QtQuick
import Vesk.Base

// Cuts the content below it (in the same parent) to a box with rounded corners: it covers the parts of
// the corners outside that box in the colour of the page behind. Put it after the content and before the
// border. One shared picture per size.
Image {
    property color color: Theme.pageBackground
    property real radius: 12
    readonly property int boxWidth: Math.round(width)
    readonly property int boxHeight: Math.round(height)

    anchors.fill: parent
    sourceSize.width: boxWidth
    sourceSize.height: boxHeight
    source: boxWidth > 0 && boxHeight > 0 ? Ui.cornerMaskSource(color, radius, boxWidth, boxHeight) : ""
    smooth: true
}
