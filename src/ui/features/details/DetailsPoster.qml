import QtQuick
import Vesk.Base

// A poster or cover with rounded corners over a soft shadow.
Item {
    id: poster

    property string url
    property string placeholderIcon: "movie_outlined"
    property real radius: 16
    property real shadowBlur: 40
    property real shadowOffset: 18

    Shadow {
        shadowColor: "#99000000"
        blur: poster.shadowBlur
        offsetY: poster.shadowOffset
        radius: poster.radius
    }
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: poster.radius
        color: "transparent"
        clip: true

        NetImage {
            anchors.fill: parent
            url: poster.url
            fit: "cover"
            placeholderIcon: poster.placeholderIcon
        }
    }
}
