import QtQuick
import Vesk.Base
import Vesk.Screens

// The first screen of a signed-in user: the brand and today's date, the three catalogue tiles with
// their loading state, the favourites, search and settings tiles, and the greeting. Opening it loads
// the three catalogues; the refresh icon loads them again.
PageBackground {
    id: screen

    objectName: "homeScreen"

    HomeState {
        id: home
        appState: AppState
    }

    Component.onCompleted: home.startAfterFirstFrame(screen)

    BackKey {
        id: page

        anchors.fill: parent
        anchors.leftMargin: 40
        anchors.rightMargin: 40
        anchors.topMargin: 16
        anchors.bottomMargin: 18

        // Header: logo, title, the date centred in the space left, the header icons.
        Item {
            id: header

            width: parent.width
            height: 74

            Row {
                id: brand

                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing2XL

                RoundedImage {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 52
                    height: 52
                    radius: 12
                    source: "qrc:/vesk/assets/images/logo.png"
                }
                VText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "VESK TV"
                    color: "white"
                    size: 28
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 1
                }
            }

            VText {
                objectName: "dateLine"
                anchors.verticalCenter: parent.verticalCenter
                x: brand.width
                width: icons.x - brand.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: home.dateLine
                color: Theme.dateLine
                size: 17
            }

            Row {
                id: icons

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacingS

                HeadIcon {
                    objectName: "refreshIcon"
                    icon: "refresh"
                    tooltip: "Refresh content"
                    onTap: home.loadAll(true)
                }
                HeadIcon {
                    objectName: "accountIcon"
                    icon: "person"
                    tooltip: "Account"
                    onTap: home.open(HomeState.Settings)
                }
                HeadIcon {
                    objectName: "settingsIcon"
                    icon: "settings"
                    tooltip: "Settings"
                    onTap: home.open(HomeState.Settings)
                }
                HeadIcon {
                    objectName: "guideIcon"
                    icon: "time"
                    tooltip: "TV guide"
                    onTap: home.open(HomeState.Guide)
                }
            }
        }

        // Tiles: live TV on the left third; movies and series above the three small tiles on the right.
        Item {
            id: tiles

            readonly property real gap: 22
            readonly property real leftWidth: (width - gap) * 10 / 30
            readonly property real rightX: leftWidth + gap
            readonly property real rightWidth: width - rightX
            readonly property real bigHeight: (height - gap) * 20 / 27
            readonly property real smallY: bigHeight + gap
            readonly property real smallHeight: height - smallY
            readonly property real halfWidth: (rightWidth - gap) / 2
            readonly property real thirdWidth: (rightWidth - 2 * gap) / 3

            anchors.top: header.bottom
            anchors.topMargin: 12
            anchors.bottom: footer.top
            anchors.bottomMargin: 16
            width: parent.width

            HomeBigTile {
                objectName: "liveTile"
                width: tiles.leftWidth
                height: tiles.height
                tile: home.live
                label: "LIVE TV"
                icon: "tv"
                bottomColor: Theme.liveTileBottom
                topColor: Theme.liveTileTop
                large: true
                autofocus: true
                onTap: home.open(HomeState.LiveTv)
                // By distance the favourites tile lies nearest to the right; the next catalogue is meant.
                Keys.onRightPressed: moviesTile.forceActiveFocus()
            }
            HomeBigTile {
                id: moviesTile

                objectName: "moviesTile"
                x: tiles.rightX
                width: tiles.halfWidth
                height: tiles.bigHeight
                tile: home.movies
                label: "MOVIES"
                icon: "movie"
                bottomColor: Theme.moviesTileBottom
                topColor: Theme.moviesTileTop
                onTap: home.open(HomeState.Movies)
            }
            HomeBigTile {
                objectName: "seriesTile"
                x: tiles.rightX + tiles.halfWidth + tiles.gap
                width: tiles.halfWidth
                height: tiles.bigHeight
                tile: home.series
                label: "SERIES"
                icon: "series"
                bottomColor: Theme.seriesTileBottom
                topColor: Theme.seriesTileTop
                onTap: home.open(HomeState.Series)
            }
            HomeSmallTile {
                objectName: "favoritesTile"
                x: tiles.rightX
                y: tiles.smallY
                width: tiles.thirdWidth
                height: tiles.smallHeight
                label: "FAVORITES"
                icon: "heart"
                onTap: home.open(HomeState.Favorites)
            }
            HomeSmallTile {
                objectName: "searchTile"
                x: tiles.rightX + tiles.thirdWidth + tiles.gap
                y: tiles.smallY
                width: tiles.thirdWidth
                height: tiles.smallHeight
                label: "SEARCH"
                icon: "search"
                onTap: home.open(HomeState.Search)
            }
            HomeSmallTile {
                objectName: "settingsTile"
                x: tiles.rightX + 2 * (tiles.thirdWidth + tiles.gap)
                y: tiles.smallY
                width: tiles.thirdWidth
                height: tiles.smallHeight
                label: "SETTINGS"
                icon: "gear"
                onTap: home.open(HomeState.Settings)
            }
        }

        // Footer: the greeting at the right end.
        Item {
            id: footer

            anchors.bottom: parent.bottom
            width: parent.width
            height: greeting.implicitHeight

            VText {
                id: greeting

                objectName: "greeting"
                anchors.right: parent.right
                text: home.greeting
                color: Theme.greeting
                size: 15
            }
        }
    }
}
