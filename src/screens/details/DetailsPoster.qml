import QtQuick
import Vesk.Base

// A poster or cover over a soft, rounded shadow. The picture keeps square corners: rounding it would
// take a masking shader, which the app does not carry.
Item {
    id: poster

    property string url
    property string placeholderIcon: "movie_outlined"
    property real radius: 16
    property real shadowBlur: 40
    property real shadowOffset: 18
    // How much larger the page around the poster is drawn, so the picture is decoded sharp for it.
    property real decodeScale: 1

    Shadow {
        shadowColor: Theme.cardShadow
        blur: poster.shadowBlur
        offsetY: poster.shadowOffset
        radius: poster.radius
    }
    NetImage {
        anchors.fill: parent
        url: poster.url
        fit: "cover"
        placeholderIcon: poster.placeholderIcon
        decodeScale: poster.decodeScale
    }
}
