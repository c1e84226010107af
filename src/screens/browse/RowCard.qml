import QtQuick
import Vesk.Base

// A card of the favourites and search rows: a channel's logo over its name (150 by 150), or a movie's
// poster or a series' cover under its name (148 by 236). No number, rating, heart or resume mark.
FocusCard {
    id: card

    property bool live
    property string title
    property string picture

    width: live ? 150 : 148
    height: live ? 150 : 236
    focusScale: Theme.itemCardScale
    Accessible.role: Accessible.Button
    Accessible.name: title

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.cardFill
    }

    Item {
        anchors.fill: parent
        anchors.margins: 1.5
        clip: true

        NetImage {
            visible: card.live
            anchors.fill: parent
            anchors.margins: 14
            anchors.bottomMargin: 36 + 14
            url: card.live ? card.picture : ""
            fit: "contain"
            placeholderIcon: "live_tv"
        }
        Rectangle {
            visible: card.live
            anchors.bottom: parent.bottom
            width: parent.width
            height: 36
            color: Theme.captionFill

            VText {
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                text: card.title
                size: 12.5
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        NetImage {
            visible: !card.live
            anchors.fill: parent
            url: card.live ? "" : card.picture
            fit: "cover"
            placeholderIcon: "movie_outlined"
        }
        Rectangle {
            visible: !card.live
            anchors.bottom: parent.bottom
            width: parent.width
            height: caption.height + 20 + 8
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Theme.pictureFade }
            }

            VText {
                id: caption

                x: 8
                y: 20
                width: parent.width - 16
                text: card.title
                size: 12.5
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
        }
    }

    RoundedCorners { objectName: "cardCorners" }
    // The frame goes over the content, so the picture ends at its inner edge.
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: card.highlighted ? 3 : 1.5
        border.color: card.highlighted ? Theme.focusRing : Theme.cardBorder
    }
}
