pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vesk.Base
import Vesk.Screens

// A series' details: cover, name, facts and plot, "Play S1 E1" and the favourite button; below them
// the season chips (with more than one season) and the chosen season's episodes with their resume
// marks. Choosing an episode plays the season from there.
Item {
    id: screen

    // The series (vesk::Shared<vesk::Series>), set by the route that opens the screen.
    property var series

    objectName: "seriesDetails"

    SeriesDetailsState {
        id: details
        appState: AppState
        series: screen.series
    }

    Component.onCompleted: details.load()

    DetailsBackdrop {
        anchors.fill: parent
        picture: details.cover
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
                spacing: Theme.spacing2XL

                DetailsBackButton {
                    objectName: "backButton"
                }

                Column {
                    x: 36
                    width: parent.width - 36
                    spacing: 30

                    Row {
                        width: parent.width
                        spacing: 36

                        DetailsPoster {
                            width: 190
                            height: 280
                            url: details.cover
                            decodeScale: layout.scale
                            placeholderIcon: "video_collection_outlined"
                            radius: 14
                            shadowBlur: 34
                            shadowOffset: 14
                        }

                        Column {
                            width: parent.width - 190 - 36

                            VText {
                                objectName: "seriesTitle"
                                width: parent.width
                                text: details.title
                                textFormat: Text.PlainText
                                color: "white"
                                size: 32
                                font.weight: Font.ExtraBold
                                wrapMode: Text.Wrap
                            }
                            Item { width: 1; height: 12 }
                            DetailsChips {
                                objectName: "seriesChips"
                                width: parent.width
                                chips: details.chips
                            }
                            Item { width: 1; height: 14 }
                            VText {
                                visible: text !== ""
                                width: parent.width
                                text: details.plot
                                textFormat: Text.PlainText
                                color: Theme.paragraph
                                size: 15
                                lineHeight: 1.5
                                wrapMode: Text.Wrap
                                maximumLineCount: 4
                                elide: Text.ElideRight
                            }
                            Item { width: 1; height: 18 }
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
                                    objectName: "favoriteButton"
                                    icon: details.favoriteIcon
                                    label: details.favoriteLabel
                                    onTap: details.toggleFavorite()
                                }
                            }
                        }
                    }

                    // The episode area.
                    Item {
                        width: parent.width
                        height: details.failed || details.loading ? 220 : episodeArea.height

                        LoadState {
                            objectName: "episodesLoadState"
                            anchors.fill: parent
                            visible: details.failed
                            loading: false
                            message: details.loadError
                            onRetry: details.retry()
                        }
                        Spinner {
                            objectName: "episodesSpinner"
                            visible: details.loading
                            anchors.centerIn: parent
                            color: Theme.primary
                        }
                        VText {
                            objectName: "noEpisodes"
                            visible: details.empty
                            text: "No episodes yet."
                            color: Theme.grey
                        }
                        Column {
                            id: episodeArea

                            visible: !details.failed && !details.loading && !details.empty
                            width: parent.width
                            spacing: Theme.spacing3XL

                            Flow {
                                visible: details.showSeasonChips
                                width: parent.width
                                spacing: Theme.spacingL

                                Repeater {
                                    model: details.seasons

                                    SeasonChip {
                                        required property var modelData
                                        objectName: "seasonChip" + modelData.number
                                        label: modelData.label
                                        selected: details.selectedSeason === modelData.number
                                        onTap: details.selectSeason(modelData.number)
                                    }
                                }
                            }
                            Column {
                                id: rows

                                width: parent.width
                                spacing: Theme.spacingL

                                Repeater {
                                    model: details.episodes

                                    EpisodeRow {
                                        objectName: "episodeRow" + index
                                        width: rows.width
                                        onTap: details.playEpisode(index)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
