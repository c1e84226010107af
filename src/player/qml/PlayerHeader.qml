import QtQuick
import QtQuick.Layouts
import Vesk.Base
import Vesk.Player

// The header row: back, the LIVE and clock chips, the title of an on-demand item, the buttons of the
// stream information and the tracks panel, and the channel list or previous and next buttons.
RowLayout {
    id: header

    property PlayerController controller
    property FullScreenSwitch fullScreen

    spacing: Theme.spacingXL

    PlayerIconButton {
        objectName: "headerBackButton"
        icon: "playerBack"
        iconSize: 30
        tooltip: "Back (Esc)"
        onTap: header.controller.close()
    }
    TextPill {
        visible: header.controller.sequence.live
        text: "LIVE"
        color: Theme.primary
    }
    TextPill {
        text: header.controller.clock.text
    }
    VText {
        Layout.fillWidth: true
        visible: !header.controller.sequence.live
        text: header.controller.sequence.headerTitle
        color: "white"
        size: 18
        font.weight: Font.DemiBold
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    Item {
        Layout.fillWidth: true
        visible: header.controller.sequence.live
    }
    ControlButton {
        objectName: "streamInfoButton"
        glyph: "info_outline"
        tooltip: "Stream information (I)"
        onClicked: header.controller.toggleStreamInfo()
    }
    ControlButton {
        objectName: "tracksButton"
        glyph: "subtitles"
        tooltip: "Audio, subtitles and picture (A)"
        onClicked: header.controller.toggleTracks()
    }
    PlayerIconButton {
        objectName: "channelListButton"
        visible: header.controller.sequence.channelListButton
        icon: "channels"
        tooltip: "Channel list (L)"
        onTap: header.controller.toggleDrawer()
    }
    // Live channels switch full screen here; movies and episodes in their bottom bar.
    ControlButton {
        objectName: "liveFullScreenButton"
        visible: header.controller.sequence.live && header.fullScreen !== null
        glyph: header.fullScreen && header.fullScreen.fullScreen ? "fullscreen_exit" : "fullscreen"
        tooltip: header.fullScreen && header.fullScreen.fullScreen ? "Exit full screen (F11)" : "Full screen (F11)"
        onClicked: header.fullScreen.toggle()
    }
    PlayerIconButton {
        visible: header.controller.sequence.previousNextButtons
        icon: "prev"
        tooltip: "Previous (Page Up)"
        onTap: header.controller.previous()
    }
    PlayerIconButton {
        visible: header.controller.sequence.previousNextButtons
        icon: "next"
        tooltip: "Next (Page Down)"
        onTap: header.controller.next()
    }
}
