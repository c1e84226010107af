import QtQuick
import QtQuick.Controls.Basic
import Vesk.Base
import Vesk.Screens

// A movie's details: poster, title, facts, "Play" or "Resume", "Play from start", the favourite
// button, and the synopsis with director and cast once the TV service has sent them.
Item {
    id: screen

    // The movie (vesk::Shared<vesk::Movie>), set by the route that opens the screen.
    property var movie

    objectName: "movieDetails"

    MovieDetailsState {
        id: details
        appState: AppState
        movie: screen.movie
    }

    Component.onCompleted: details.load()

    DetailsBackdrop {
        anchors.fill: parent
        picture: details.backdrop
    }

    BackKey {
        anchors.fill: parent

        Flickable {
            id: page

            anchors.fill: parent
            contentWidth: width
            contentHeight: (content.height + 16 + 40) * layout.scale
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: VScrollBar {}

            DetailsLayout {
                id: layout
                pageWidth: page.width
                pageHeight: page.height
            }

            Column {
                id: content

                x: layout.columnX
                y: 16 * layout.scale
                width: layout.columnWidth
                scale: layout.scale
                transformOrigin: Item.TopLeft
                spacing: Theme.spacing4XL

                DetailsBackButton {
                    objectName: "backButton"
                }

                Row {
                    x: 36
                    width: parent.width - 36
                    spacing: 44

                    DetailsPoster {
                        width: 250
                        height: 370
                        url: details.poster
                        decodeScale: layout.scale
                    }

                    Column {
                        width: parent.width - 250 - 44

                        VText {
                            objectName: "movieTitle"
                            width: parent.width
                            text: details.title
                            textFormat: Text.PlainText
                            color: "white"
                            size: 36
                            font.weight: Font.ExtraBold
                            lineHeight: 1.12
                            wrapMode: Text.Wrap
                        }
                        Item { width: 1; height: 14 }
                        DetailsChips {
                            objectName: "movieChips"
                            width: parent.width
                            chips: details.chips
                        }
                        Item { width: 1; height: 24 }
                        Flow {
                            width: parent.width
                            spacing: Theme.spacing2XL

                            VButton {
                                objectName: "playButton"
                                primary: true
                                autofocus: true
                                icon: "play"
                                label: details.playLabel
                                onTap: details.play()
                            }
                            VButton {
                                objectName: "playFromStartButton"
                                visible: details.canPlayFromStart
                                icon: "refresh"
                                label: "Play from start"
                                onTap: details.playFromStart()
                            }
                            VButton {
                                objectName: "favoriteButton"
                                icon: details.favoriteIcon
                                label: details.favoriteLabel
                                onTap: details.toggleFavorite()
                            }
                        }
                        Item { width: 1; height: 28 }
                        Spinner {
                            objectName: "detailsSpinner"
                            visible: details.loading
                            width: 24
                            height: 24
                            color: Theme.primary
                        }
                        VText {
                            objectName: "moviePlot"
                            visible: !details.loading && text !== ""
                            width: parent.width
                            text: details.plot
                            textFormat: Text.PlainText
                            color: Theme.paragraph
                            size: 16
                            lineHeight: 1.55
                            wrapMode: Text.Wrap
                        }
                        Item { visible: !details.loading; width: 1; height: 16 }
                        DetailsLine {
                            objectName: "directorLine"
                            visible: !details.loading && value !== ""
                            width: parent.width
                            label: "Director"
                            value: details.director
                        }
                        DetailsLine {
                            objectName: "castLine"
                            visible: !details.loading && value !== ""
                            width: parent.width
                            label: "Cast"
                            value: details.cast
                        }
                    }
                }
            }
        }
    }
}
