import QtQuick
import Vesk.Base

// The drawing of a movie's or series' card: the poster, the name on a dark gradient, the rating badge,
// the heart and the resume bar.
Item {
    id: tile

    property string image
    property string name
    property string rating
    property bool highlighted
    property bool favorite
    property bool resume

    anchors.fill: parent

    ListCardDeco { highlighted: tile.highlighted }

    NetImage {
        anchors.fill: parent
        url: tile.image
        fit: "cover"
        placeholderIcon: "movie_outlined"
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: title.height + 10 + 26
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.pictureFade }
        }

        VText {
            id: title

            objectName: "caption"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            x: 10
            width: parent.width - 20
            text: tile.name
            color: "white"
            size: 13
            lineHeight: 1.2
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    Rectangle {
        objectName: "ratingBadge"
        visible: tile.rating !== ""
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        width: badge.implicitWidth + 14
        height: badge.implicitHeight + 6
        radius: 6
        color: Theme.scrim

        Row {
            id: badge

            anchors.centerIn: parent
            spacing: 3

            VIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "star"
                size: 13
                color: Theme.rating
            }
            VText {
                objectName: "rating"
                anchors.verticalCenter: parent.verticalCenter
                text: tile.rating
                color: "white"
                size: 11.5
            }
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

    Rectangle {
        objectName: "resumeBar"
        visible: tile.resume
        anchors.bottom: parent.bottom
        width: 70
        height: 4
        color: Theme.primary
    }

    RoundedCorners { objectName: "cardCorners" }
    ListCardBorder { highlighted: tile.highlighted }
}
