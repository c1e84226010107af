import QtQuick
import QtQuick.Layouts
import Vesk.Base
import Vesk.Player

// The overlay of a live channel: the header row at the top, and at the bottom the channel shown (the
// playing one or the zap preview) with its number, name, programme guide and the key hints.
Item {
    id: overlay

    property PlayerController controller
    property FullScreenSwitch fullScreen
    // Where the header row ends, for what is placed below it.
    readonly property real headerBottom: header.y + header.height

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: header.implicitHeight + 14 + 40
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.playerTopShade }
            GradientStop { position: 1; color: "transparent" }
        }

        PlayerHeader {
            id: header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 14
            controller: overlay.controller
            fullScreen: overlay.fullScreen
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: panel.implicitHeight + 60 + 30
        visible: overlay.controller.overlay.shownHasChannel
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.liveBottomShade }
        }

        RowLayout {
            id: panel
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 40
            anchors.rightMargin: 40
            anchors.bottomMargin: 30
            spacing: Theme.spacing5XL

            Rectangle {
                Layout.alignment: Qt.AlignBottom
                implicitWidth: 120
                implicitHeight: 86
                radius: 12
                color: Theme.divider

                NetImage {
                    anchors.fill: parent
                    anchors.margins: 8
                    url: overlay.controller.overlay.shownIcon
                    fit: "contain"
                    placeholderIcon: "live_tv"
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignBottom
                Layout.fillWidth: true
                spacing: Theme.spacingXS

                VText {
                    text: overlay.controller.overlay.nowPlaying
                    color: Theme.primary
                    size: 13
                    font.weight: Font.Bold
                    font.letterSpacing: 1.5
                    // Small red letters vanish on a red picture: a dark outline keeps them readable.
                    style: Text.Outline
                    styleColor: Theme.textOutline
                }
                Row {
                    Layout.fillWidth: true
                    VText {
                        visible: text !== ""
                        text: overlay.controller.overlay.shownNumber === "" ? "" : overlay.controller.overlay.shownNumber + "  "
                        color: Theme.secondary
                        size: 28
                        font.weight: Font.Bold
                    }
                    VText {
                        width: parent.width - x
                        text: overlay.controller.overlay.shownName
                        color: "white"
                        size: 28
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                Row {
                    visible: overlay.controller.overlay.guideVisible && overlay.controller.overlay.hasCurrentProgramme
                    VText {
                        text: overlay.controller.overlay.programmeTimes
                        color: Theme.secondary
                        size: 17
                    }
                    VText {
                        text: overlay.controller.overlay.programmeTitle
                        color: "white"
                        size: 17
                    }
                }
                Rectangle {
                    visible: overlay.controller.overlay.guideVisible && overlay.controller.overlay.hasCurrentProgramme
                    Layout.topMargin: 4
                    implicitWidth: 420
                    implicitHeight: 4
                    radius: 3
                    color: Theme.track

                    Rectangle {
                        width: parent.width * overlay.controller.overlay.programmeProgress
                        height: parent.height
                        radius: 3
                        color: Theme.primary
                    }
                }
                VText {
                    visible: overlay.controller.overlay.guideVisible && !overlay.controller.overlay.hasCurrentProgramme
                    text: "No TV guide for this channel"
                    color: Theme.grey
                    size: 15
                }
                VText {
                    visible: overlay.controller.overlay.guideVisible && text !== ""
                    text: overlay.controller.overlay.nextProgramme
                    color: Theme.grey
                    size: 14
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignBottom
                spacing: Theme.spacingXXS

                Repeater {
                    model: ["▲▼  Channels", "L / Enter  Channel list", "F  Favorite   ·   0-9  Number"]

                    VText {
                        required property string modelData
                        Layout.alignment: Qt.AlignRight
                        text: modelData
                        color: Theme.grey
                        size: 13
                        horizontalAlignment: Text.AlignRight
                    }
                }
            }
        }
    }
}
