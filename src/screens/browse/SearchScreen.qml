import QtQuick
import Vesk.Base
import Vesk.Screens

// Channels, movies and series found by name as the user types: from two letters on, the first 60 of
// each in three rows, found again at every keystroke. The field has the focus when the screen opens.
PageBackground {
    id: screen

    objectName: "searchScreen"

    SearchState {
        id: search
        appState: AppState
        query: field.text
    }

    Component.onCompleted: {
        search.startAfterFirstFrame(screen)
        // Once the page is in the window, so the user can type at once.
        Qt.callLater(() => field.forceActiveFocus())
    }

    BackKey {
        anchors.fill: parent

        SectionHeader {
            id: header

            width: parent.width
            icon: "search"
            title: "Search"

            VTextField {
                id: field

                objectName: "searchField"
                implicitWidth: 520
                implicitHeight: 48
                topPadding: 0
                bottomPadding: 0
                leftPadding: 52
                font.pixelSize: 16
                placeholderText: "Channel, movie or series name"
                // Down goes to the first result.
                ArrowExit.down: results

                VIcon {
                    x: 22
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    size: 20
                    color: Theme.grey
                }
            }
        }

        BrowseRows {
            id: results

            objectName: "searchResults"
            // Up from the first row goes back to the field.
            ArrowExit.up: field
            visible: search.active
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            rows: search.rows
        }

        VText {
            objectName: "searchHint"
            visible: !search.active
            anchors.centerIn: parent
            text: "Type at least 2 letters."
            color: Theme.grey
            size: 16
        }
    }
}
