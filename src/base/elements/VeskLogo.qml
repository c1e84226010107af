import QtQuick
import Vesk.Base

// The brand logo: the plain mark, or (full) the full logo cut to a square with rounded corners.
Item {
    id: logo

    property real size: 88
    property bool full: false

    implicitWidth: size
    implicitHeight: size

    Image {
        visible: !logo.full
        anchors.fill: parent
        source: logo.full ? "" : "qrc:/vesk/assets/images/logo.png"
        sourceSize.width: logo.size
        sourceSize.height: logo.size
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    RoundedImage {
        visible: logo.full
        anchors.fill: parent
        source: logo.full ? "qrc:/vesk/assets/images/logo_full.jpg" : ""
        radius: 0.08 * logo.size
        cover: true
    }
}
