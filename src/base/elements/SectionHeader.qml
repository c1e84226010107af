import QtQuick
import QtQuick.Layouts
import Vesk.Base

// The top bar of the list, favourites, search and settings screens: back control, icon, title, an
// optional subtitle and the screen's actions at the right end.
Item {
    id: header

    property string icon
    property string title
    property string subtitle
    default property alias actions: actionRow.data

    implicitHeight: row.implicitHeight + 18 + 14

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.topMargin: 18
        anchors.rightMargin: 32
        anchors.bottomMargin: 14
        spacing: 0

        FocusCard {
            id: backControl

            focusScale: Theme.headIconScale
            hoverRadius: width / 2
            implicitWidth: 46
            implicitHeight: 46
            Accessible.role: Accessible.Button
            Accessible.name: "Back"
            onTap: Navigation.back()

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: backControl.highlighted ? Theme.highlightFill : "transparent"
            }
            VIcon {
                anchors.centerIn: parent
                name: "back"
                size: 26
                color: "white"
            }
            VToolTip {
                visible: backControl.hovered
                text: "Back (Esc)"
            }
        }
        Item { implicitWidth: 10 }
        VIcon {
            name: header.icon
            size: 30
            color: "white"
        }
        Item { implicitWidth: 14 }
        VText {
            text: header.title
            size: 26
            font.weight: Font.Bold
        }
        Item {
            visible: header.subtitle !== ""
            implicitWidth: 16
        }
        VText {
            visible: header.subtitle !== ""
            // Its own width while there is room, cut with an ellipsis only when the actions need it.
            Layout.preferredWidth: implicitWidth
            Layout.minimumWidth: 0
            text: header.subtitle
            size: 17
            color: Theme.grey
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Item { Layout.fillWidth: true }
        Row {
            id: actionRow
            spacing: Theme.spacingS
        }
    }
}
