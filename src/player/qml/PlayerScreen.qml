import QtQuick
import QtQuick.Controls.Basic
import Vesk.Base
import Vesk.Player

// The full-window player. Over the video, from bottom to top: the on-demand controls, the buffering
// spinner, the channel-number box, the live overlay, the channel list, the stream information, the
// tracks panel and the error panel. It draws the controller's state and hands keys and pointer
// movement to it. It is its own focus point and keeps the focus: controls that appear later (the
// playing row of the channel list, "Retry") do not take it, so every key of the player's table
// reaches the controller until Tab moves the focus on.
FocusPoint {
    id: screen

    required property PlayerController controller

    objectName: "playerScreen"
    focus: true
    keepsFocus: true

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    VideoView {
        id: video

        anchors.fill: parent
        engine: screen.controller.engine

        TapHandler {
            onDoubleTapped: fullScreen.toggle()
        }
    }

    // While a channel or an item starts, the last picture of the one before is dimmed under the spinner,
    // so the old picture is not taken for the new one. It dims gently; the new picture shows at once, at
    // full brightness, with its first frame.
    Rectangle {
        id: dimming

        anchors.fill: parent
        color: "black"
        opacity: 0

        states: State {
            name: "dimmed"
            when: screen.controller.sequence.spinnerVisible

            PropertyChanges {
                target: dimming
                opacity: 0.6
            }
        }
        transitions: Transition {
            to: "dimmed"

            NumberAnimation {
                property: "opacity"
                duration: 120
            }
        }
    }

    FullScreenSwitch {
        id: fullScreen
    }
    Binding {
        target: screen.controller
        property: "fullScreen"
        value: fullScreen.fullScreen
    }

    // The wheel sets the volume of movies and episodes.
    WheelHandler {
        enabled: !screen.controller.sequence.live
        onWheel: event => screen.controller.wheelTurned(event.angleDelta.y / 120)
    }

    DisplayAwake {
        active: screen.controller.onDemand.playing && screen.visible
    }

    OnDemandControls {
        anchors.fill: parent
        controller: screen.controller
        fullScreen: fullScreen
        opacity: screen.controller.onDemand.controlsShown ? 1 : 0
        visible: !screen.controller.sequence.live && opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: 180 }
        }
    }

    Spinner {
        anchors.centerIn: parent
        width: 46
        height: 46
        stroke: 3
        color: Theme.primary
        visible: screen.controller.sequence.spinnerVisible
    }

    DigitBox {
        objectName: "digitBox"
        anchors.top: parent.top
        anchors.right: parent.right
        // Below the header row while it shows, so the channel-list button stays uncovered.
        anchors.topMargin: overlay.visible ? overlay.headerBottom + 16 : 30
        anchors.rightMargin: 40
        digits: screen.controller.sequence.digits
        visible: digits !== ""
    }

    LiveOverlay {
        id: overlay

        objectName: "liveOverlay"
        anchors.fill: parent
        // The overlay makes room for the channel list instead of showing through it.
        anchors.leftMargin: screen.controller.overlay.drawerOpen ? drawer.width : 0
        controller: screen.controller
        fullScreen: fullScreen
        visible: screen.controller.overlay.overlayVisible
    }

    Loader {
        id: drawer

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 420
        active: screen.controller.overlay.drawerOpen
        sourceComponent: ChannelDrawer {
            objectName: "channelDrawer"
            controller: screen.controller
        }
    }

    StreamInfoBox {
        objectName: "streamInfo"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.leftMargin: 40
        anchors.topMargin: 100
        info: screen.controller.streamInfo
        visible: info.visible
    }

    TracksPanel {
        objectName: "tracksPanel"
        anchors.right: parent.right
        anchors.top: parent.top
        // Under the header row, above the on-demand controls' bar.
        anchors.rightMargin: 24
        anchors.topMargin: 84
        width: 400
        height: Math.min(implicitHeight, parent.height - 84 - 110)
        controller: screen.controller
        visible: screen.controller.tracks.open
    }

    ErrorPanel {
        objectName: "errorPanel"
        anchors.fill: parent
        visible: screen.controller.sequence.hasError
        message: screen.controller.sequence.error
        onRetry: screen.controller.retry()
        onBack: screen.controller.close()
    }

    HoverHandler {
        onPointChanged: screen.controller.pointerMoved(point.position.x, point.position.y)
    }

    Keys.onPressed: event => {
        event.accepted = screen.controller.keyPressed(event.key, event.modifiers, event.text, event.isAutoRepeat)
    }

    Connections {
        target: screen.controller

        function onCloseRequested() {
            fullScreen.leave()
            Navigation.back()
        }
        function onFullScreenToggleRequested() {
            fullScreen.toggle()
        }
        // The guide takes the player's place: playing a channel from it opens a player again.
        function onGuideRequested() {
            fullScreen.leave()
            Navigation.back()
            Navigation.push("qrc:/qt/qml/Vesk/Screens/GuideScreen.qml", {}, Navigation.Fade)
        }
    }

    StackView.onRemoved: {
        fullScreen.leave()
        screen.controller.tearDown()
    }

    Component.onCompleted: {
        screen.forceActiveFocus()
        screen.controller.start()
    }
}
