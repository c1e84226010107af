import QtQuick
import QtQuick.Layouts
import Vesk.Base

// Every shared view element on one page, for looking at them together.
BackKey {
    PageBackground {
        anchors.fill: parent

        ColumnLayout {
            anchors.fill: parent
            spacing: 18

            SectionHeader {
                Layout.fillWidth: true
                icon: "tv"
                title: "Shared elements"
                subtitle: "Buttons, chips, pictures, icons and load states"

                HeadIcon { icon: "search"; tooltip: "Search"; onTap: {} }
                HeadIcon { icon: "refresh"; tooltip: "Refresh content"; onTap: {} }
            }

            RowLayout {
                Layout.leftMargin: 40
                spacing: 16

                VButton { label: "Play"; icon: "play"; primary: true; autofocus: true; onTap: {} }
                VButton { label: "Start over"; icon: "refresh"; onTap: {} }
                VButton { label: "Favourite"; icon: "heartBorder"; onTap: {} }
                OutlineButton { label: "Try again"; glyph: "refresh"; onTap: {} }
                TextPill { text: "HD" }
                TextPill { text: "LIVE"; color: Theme.primary }
                TextPill { text: "2024" }
                VTextField { label: "Filter by name"; Layout.preferredWidth: 260 }
            }

            Flow {
                Layout.leftMargin: 40
                Layout.fillWidth: true
                spacing: 22

                Repeater {
                    model: ["back", "channels", "check", "format", "gear", "heart", "heartBorder", "info",
                        "logout", "movie", "next", "person", "play", "playerBack", "prev", "refresh", "search",
                        "series", "settings", "star", "time", "tv"]

                    Column {
                        required property string modelData
                        spacing: 6
                        width: 64

                        VIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: parent.modelData
                            size: 30
                            color: parent.modelData === "star" ? Theme.secondary : "white"
                        }
                        VText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: parent.modelData
                            size: 11
                            color: Theme.grey
                        }
                    }
                }
            }

            RowLayout {
                Layout.leftMargin: 40
                Layout.fillHeight: true
                spacing: 22

                NetImage {
                    Layout.preferredWidth: 150
                    Layout.preferredHeight: 220
                    fit: "cover"
                    placeholderIcon: "movie_outlined"
                }
                NetImage {
                    Layout.preferredWidth: 220
                    Layout.preferredHeight: 124
                    placeholderIcon: "live_tv"
                }
                Rectangle {
                    Layout.preferredWidth: 300
                    Layout.preferredHeight: 220
                    radius: 16
                    color: Theme.translucentFill
                    LoadState { anchors.fill: parent; loading: true }
                }
                Rectangle {
                    Layout.preferredWidth: 340
                    Layout.preferredHeight: 220
                    radius: 16
                    color: Theme.translucentFill
                    LoadState { anchors.fill: parent; message: "Could not reach the server." }
                }
            }
            Item { Layout.preferredHeight: 8 }
        }

        MessageBar {
            id: bar
            Component.onCompleted: show("Added to favourites")
        }
    }
}
