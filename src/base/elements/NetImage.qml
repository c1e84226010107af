import QtQuick
import Vesk.Base

// A picture from the web through the network image cache, over a placeholder. Only http:// and https://
// addresses are requested; anything else, a failed download or an undecodable picture keeps the
// placeholder. The picture is decoded at the element's size, times `decodeScale` for an element drawn
// larger by a scale around it.
Item {
    id: root

    property string url
    property string fit: "contain" // or "cover"
    property string placeholderIcon: "live_tv"
    property real decodeScale: 1
    readonly property bool loaded: picture.status === Image.Ready

    clip: fit === "cover"

    // The decode size goes in before the address, and only once the size has settled: an address set
    // with a passing size would be requested again for the final one.
    function _request() {
        const wanted = Ui.isWebAddress(url) && width > 0 && height > 0 ? url : ""
        if (wanted !== "")
            picture.sourceSize = Qt.size(width * decodeScale, height * decodeScale)
        picture.source = wanted
    }
    onUrlChanged: Qt.callLater(_request)
    onWidthChanged: Qt.callLater(_request)
    onHeightChanged: Qt.callLater(_request)
    onDecodeScaleChanged: Qt.callLater(_request)
    Component.onCompleted: Qt.callLater(_request)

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
        fillMode: root.fit === "cover" ? Image.PreserveAspectCrop : Image.PreserveAspectFit
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
        opacity: root.loaded ? 1 : 0

        Behavior on opacity {
            NumberAnimation { duration: 150 }
        }
    }
}
