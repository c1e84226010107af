import QtQuick
import QtQuick.Layouts
import Vesk.Base

// One row of the channel list: number (or place in the list), logo and name, under it the programme on
// now and its progress when the guide has it; the playing channel in orange.
FocusCard {
    id: row

    required property int index
    required property string number
    required property string icon
    required property string name
    required property bool playing
    required property string nowTitle
    required property real nowProgress

    signal picked(int row)

    objectName: "channelRow" + index
    height: 62
    focusScale: Theme.flatScale
    hoverRadius: 10
    autofocus: playing
    onTap: row.picked(row.index)

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: 6
        radius: 10
        color: row.highlighted ? Theme.channelRowLit : Theme.channelRow
        border.width: 2
        border.color: row.highlighted ? "white" : "transparent"

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 0

            VText {
                Layout.preferredWidth: 44
                text: row.number
                color: Theme.grey
                size: 13
            }
            NetImage {
                Layout.preferredWidth: 56
                Layout.preferredHeight: 40
                url: row.icon
                fit: "contain"
                placeholderIcon: "live_tv"
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                spacing: 2

                VText {
                    Layout.fillWidth: true
                    text: row.name
                    size: 15
                    color: row.playing ? Theme.secondary : "white"
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                VText {
                    objectName: "channelRowNow"
                    Layout.fillWidth: true
                    visible: row.nowTitle !== ""
                    text: row.nowTitle
                    size: 12
                    color: Theme.grey
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 2
                    visible: row.nowTitle !== ""
                    color: Theme.track

                    Rectangle {
                        width: parent.width * row.nowProgress
                        height: parent.height
                        color: Theme.secondary
                    }
                }
            }
        }
    }
}
