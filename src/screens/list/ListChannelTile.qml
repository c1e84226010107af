import QtQuick
import Vesk.Base

// The drawing of a live channel's card: the logo, the caption with the channel's number and the heart.
Item {
    id: tile

    property string image
    property string caption
    property string number
    property bool highlighted
    property bool favorite

    anchors.fill: parent

    ListCardDeco { highlighted: tile.highlighted }

    NetImage {
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 46
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        url: tile.image
        fit: "contain"
        placeholderIcon: "live_tv"
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 42
        color: Theme.captionFill

        VText {
            objectName: "caption"
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.StyledText
            text: tile.number === "" ? tile.caption
                : "<b><font color=\"" + Theme.secondary + "\">" + tile.number + "</font></b>&nbsp;&nbsp;" + tile.caption
            color: "white"
            size: 12.5
            lineHeight: 1.15
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    VIcon {
        visible: tile.favorite
        objectName: "heart"
        x: 8
        y: 8
        name: "heart"
        size: 18
        color: Theme.favourite
    }

    RoundedCorners { objectName: "cardCorners" }
    ListCardBorder { highlighted: tile.highlighted }
}
