import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vesk.Base
import Vesk.Player

// The channel list at the left edge: every item of the player, the playing one marked. Rows are made
// as they scroll into view. The arrow keys pass through to the player, which zaps; Tab moves the focus
// onto and between the rows, and Enter or Space on a row switches to it.
Rectangle {
    id: drawer

    property PlayerController controller

    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Theme.drawerStart }
        GradientStop { position: 1; color: Theme.drawerEnd }
    }

    // The list takes the pointer; clicks do not fall through to the video.
    MouseArea {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.topMargin: 24
        anchors.rightMargin: 16
        anchors.bottomMargin: 16
        spacing: Theme.spacingXL

        Row {
            spacing: Theme.spacingL

            VIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "channels"
                size: 24
                color: "white"
            }
            VText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Channels"
                size: 20
                font.weight: Font.Bold
            }
        }

        ListView {
            id: list

            // The list follows zapping: the channel the preview or the player shows stays in sight.
            readonly property int following: drawer.controller.sequence.shown

            objectName: "channelList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: drawer.controller.sequence.channels
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: VScrollBar {}

            delegate: ChannelRow {
                width: ListView.view.width
                onPicked: row => drawer.controller.pickChannel(row)
            }

            Component.onCompleted: positionViewAtIndex(drawer.controller.sequence.index, ListView.Center)
            onFollowingChanged: positionViewAtIndex(following, ListView.Contain)
        }
    }
}
