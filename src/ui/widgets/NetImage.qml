import QtQuick
import Vesk.Ui

// A picture from the web through the network image cache, over a placeholder. Only http:// and https://
// addresses are requested; anything else, a failed download or an undecodable picture keeps the
// placeholder. The picture is decoded at the element's size.
Item {
    id: root

    property string url
    property string fit: "contain" // or "cover"
    property string placeholderIcon: "live_tv"
    readonly property bool loaded: picture.status === Image.Ready

    clip: fit === "cover"

    Rectangle {
        anchors.fill: parent
        color: Theme.translucentFill
        opacity: root.loaded ? 0 : 1

        Behavior on opacity {
            NumberAnimation { duration: 1000 }
        }

        MdIcon {
            anchors.centerIn: parent
            glyph: root.placeholderIcon
            size: 28
            color: Theme.hairline
        }
    }

    Image {
        id: picture

        anchors.fill: parent
        asynchronous: true
        cache: true
        // Wait for the final size so that one address is decoded (and fetched) once.
        source: Ui.isWebAddress(root.url) && width > 0 && height > 0 ? root.url : ""
        sourceSize: Qt.size(width, height)
        fillMode: root.fit === "cover" ? Image.PreserveAspectCrop : Image.PreserveAspectFit
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
        opacity: root.loaded ? 1 : 0

        Behavior on opacity {
            NumberAnimation { duration: 150 }
        }
    }
}
