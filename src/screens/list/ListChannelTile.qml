import QtQuick
import Vesk.Base

// The drawing of a live channel's card: the logo, the caption with the channel's number, the heart, and
// the programme on now with its progress when the guide has it.
Item {
    id: tile

    property string image
    property string caption
    property string number
    property bool highlighted
    property bool favorite
    property string nowTitle
    property real nowProgress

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

    // The programme on now, over the bottom of the logo, with its progress along the caption's top.
    Rectangle {
        visible: tile.nowTitle !== ""
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 45
        width: parent.width
        height: 20
        color: Theme.captionFill

        VText {
            objectName: "nowTitle"
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: tile.nowTitle
            textFormat: Text.PlainText
            color: Theme.body
            size: 11.5
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
    Rectangle {
        visible: tile.nowTitle !== ""
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 42
        width: parent.width
        height: 3
        color: Theme.track

        Rectangle {
            objectName: "nowProgress"
            width: parent.width * tile.nowProgress
            height: parent.height
            color: Theme.secondary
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
