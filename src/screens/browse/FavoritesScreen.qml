import QtQuick
import Vesk.Base
import Vesk.Screens

// Everything the user marked as favourite, in three rows: channels, movies, series. Opening it loads
// the catalogues not loaded yet; the small spinner in the header turns while any of them loads.
PageBackground {
    id: screen

    objectName: "favoritesScreen"

    FavoritesState {
        id: favorites
        appState: AppState
    }

    Component.onCompleted: {
        favorites.startAfterFirstFrame(screen)
        // Once the page is in the window: Escape works at once.
        Qt.callLater(() => page.forceActiveFocus())
    }

    BackKey {
        id: page

        anchors.fill: parent

        SectionHeader {
            id: header

            width: parent.width
            icon: "heart"
            title: "Favorites"

            Spinner {
                objectName: "loadingIndicator"
                visible: favorites.loading
                implicitWidth: 22
                implicitHeight: 22
                color: Theme.primary
            }
        }

        BrowseRows {
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            rows: favorites.rows
        }
    }
}
