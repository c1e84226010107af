import QtQuick
import Vesk.Base

// A picture from an address given when the page opens.
BackKey {
    property string address
    property alias image: image

    NetImage {
        id: image
        width: 120
        height: 80
        fit: "cover"
        url: parent.address
    }
}
