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

    Component.onCompleted: favorites.startAfterFirstFrame(screen)

    BackKey {
        anchors.fill: parent
        // Arrows while nothing is focused yet go to the first card.
        ArrowExit.down: rows
        ArrowExit.right: rows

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
            id: rows

            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            rows: favorites.rows
        }
    }
}
