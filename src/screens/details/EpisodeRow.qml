import QtQuick
import Vesk.Base

// One episode of the chosen season: still picture with a play circle and, when a position is stored,
// the short red resume bar; heading, title and plot; the duration chip.
FocusCard {
    id: row

    // One row of the season's EpisodeListModel.
    required property int index
    required property string heading
    required property string title
    required property string plot
    required property string image
    required property string duration
    required property bool resumed

    focusScale: Theme.rowScale
    hoverRadius: 14
    implicitHeight: Math.max(96, texts.implicitHeight) + 20
    Accessible.role: Accessible.Button
    Accessible.name: heading + " " + title

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: row.highlighted ? Theme.rowFillLit : Theme.rowFill
        border.width: row.highlighted ? 2 : 1.5
        border.color: row.highlighted ? Theme.focusRing : Theme.rowBorder
    }

    Item {
        id: thumbnail

        x: 10
        y: 10
        width: 170
        height: 96

        NetImage {
            anchors.fill: parent
            url: row.image
            fit: "cover"
            placeholderIcon: "movie_outlined"
        }
        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: row.highlighted ? Theme.primary : Theme.captionFill

            VIcon {
                anchors.centerIn: parent
                name: "play"
                size: 22
                color: "white"
            }
        }
        Rectangle {
            objectName: "resumeBar"
            visible: row.resumed
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: 70
            height: 4
            color: Theme.primary
        }
    }

    Column {
        id: texts

        x: thumbnail.x + thumbnail.width + 18
        width: durationChip.x - x - 12
        anchors.verticalCenter: parent.verticalCenter

        VText {
            objectName: "episodeHeading"
            width: parent.width
            text: row.heading
            textFormat: Text.PlainText
            color: Theme.secondary
            size: 12.5
            elide: Text.ElideRight
        }
        Item { width: 1; height: 3 }
        VText {
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            color: "white"
            size: 16
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Item { visible: row.plot !== ""; width: 1; height: 4 }
        VText {
            visible: row.plot !== ""
            width: parent.width
            text: row.plot
            textFormat: Text.PlainText
            color: Theme.grey
            size: 13
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    TextPill {
        id: durationChip

        visible: row.duration !== ""
        x: visible ? row.width - width - 6 - 10 : row.width - 10
        anchors.verticalCenter: parent.verticalCenter
        text: row.duration
    }
}
