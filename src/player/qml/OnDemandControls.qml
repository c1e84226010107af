import QtQuick
import QtQuick.Layouts
import Vesk.Base
import Vesk.Player

// The desktop controls of movies and episodes, the same in a window and in full screen: a top bar
// with the header row, and at the bottom the seek bar over play/pause, volume, position and duration
// and the full-screen button. The screen shows them on pointer movement and hides them 3 s later.
Item {
    id: controls

    property PlayerController controller
    property FullScreenSwitch fullScreen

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
            controller: controls.controller
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: bar.implicitHeight + 50
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.onDemandBottomShade }
        }

        ColumnLayout {
            id: bar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.bottomMargin: 12
            spacing: Theme.spacingXXS

            ControlSlider {
                id: seekBar
                Layout.fillWidth: true
                from: 0
                to: Math.max(controls.controller.onDemand.duration, 1)
                enabled: controls.controller.onDemand.duration > 0
                onPressedChanged: if (!pressed) controls.controller.seekTo(value)

                // Follows playback except while dragged.
                Binding on value {
                    when: !seekBar.pressed
                    value: controls.controller.onDemand.position
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingM

                ControlButton {
                    glyph: controls.controller.onDemand.paused ? "play_arrow" : "pause"
                    tooltip: controls.controller.onDemand.paused ? "Play (Space)" : "Pause (Space)"
                    onClicked: controls.controller.togglePause()
                }
                ControlButton {
                    glyph: controls.controller.onDemand.volume > 0 ? "volume_up" : "volume_off"
                    tooltip: "Mute (M)"
                    onClicked: controls.controller.toggleMute()
                }
                ControlSlider {
                    Layout.preferredWidth: 110
                    from: 0
                    to: 100
                    value: controls.controller.onDemand.volume
                    onMoved: controls.controller.setVolume(value)
                }
                VText {
                    Layout.leftMargin: 10
                    text: controls.controller.onDemand.timeText
                    color: "white"
                    size: 14
                }
                Item {
                    Layout.fillWidth: true
                }
                ControlButton {
                    objectName: "fullScreenButton"
                    glyph: controls.fullScreen.fullScreen ? "fullscreen_exit" : "fullscreen"
                    tooltip: controls.fullScreen.fullScreen ? "Exit full screen (F11)" : "Full screen (F11)"
                    onClicked: controls.fullScreen.toggle()
                }
            }
        }
    }
}
