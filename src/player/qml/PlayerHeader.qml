import QtQuick
import QtQuick.Layouts
import Vesk.Base
import Vesk.Player

// The header row: back, the LIVE and clock chips, the title of an on-demand item, and the channel
// list or previous and next buttons.
RowLayout {
    id: header

    property PlayerController controller
    property FullScreenSwitch fullScreen

    spacing: 12

    PlayerIconButton {
        objectName: "headerBackButton"
        icon: "playerBack"
        iconSize: 30
        tooltip: "Back (Esc)"
        onTap: header.controller.close()
    }
    Chip2 {
        visible: header.controller.live
        text: "LIVE"
        color: "#FFE62E2F"
    }
    Chip2 {
        text: header.controller.clock
    }
    VText {
        Layout.fillWidth: true
        visible: !header.controller.live
        text: header.controller.headerTitle
        color: "white"
        size: 18
        font.weight: Font.DemiBold
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    Item {
        Layout.fillWidth: true
        visible: header.controller.live
    }
    PlayerIconButton {
        objectName: "channelListButton"
        visible: header.controller.channelListButton
        icon: "channels"
        tooltip: "Channel list (L)"
        onTap: header.controller.toggleDrawer()
    }
    // Live channels switch full screen here; movies and episodes in their bottom bar.
    ControlButton {
        objectName: "liveFullScreenButton"
        visible: header.controller.live && header.fullScreen !== null
        glyph: header.fullScreen && header.fullScreen.fullScreen ? "fullscreen_exit" : "fullscreen"
        tooltip: header.fullScreen && header.fullScreen.fullScreen ? "Exit full screen (F11)" : "Full screen (F11)"
        onClicked: header.fullScreen.toggle()
    }
    PlayerIconButton {
        visible: header.controller.previousNextButtons
        icon: "prev"
        tooltip: "Previous (Page Up)"
        onTap: header.controller.previous()
    }
    PlayerIconButton {
        visible: header.controller.previousNextButtons
        icon: "next"
        tooltip: "Next (Page Down)"
        onTap: header.controller.next()
    }
}
