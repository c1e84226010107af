import QtQuick
import Vesk.Base

// The channel-number digits typed so far.
Rectangle {
    id: box

    property string digits

    implicitWidth: label.implicitWidth + 40
    implicitHeight: label.implicitHeight + 12
    radius: 12
    color: Theme.scrim

    VText {
        id: label
        anchors.centerIn: parent
        text: box.digits
        color: Theme.secondary
        size: 44
        font.weight: Font.ExtraBold
    }
}
