import QtQuick
import QtQuick.Controls.Basic
import Vesk.Base
import Vesk.Screens

// The list screen of one catalogue: the header with the name filter, the sidebar of entries with their
// counts, the grid of cards of the selected entry, and the footer with the key hints and the count.
// Opening it loads the catalogue unless it is there already.
BackKey {
    id: screen

    objectName: "listScreen"

    property int kind: Kind.Live
    property string initialCategory: "all"

    ListState {
        id: list

        objectName: "listState"
        appState: AppState
        kind: screen.kind
        initialCategory: screen.initialCategory

        onCardsRefilled: {
            grid.forceLayout()
            grid.contentY = grid.originY - grid.topMargin
        }
    }

    Component.onCompleted: list.startAfterFirstFrame(screen)
    // Back from the player or a details screen: what changed without a notification shows.
    onVisibleChanged: if (visible) list.refreshUnnotified()

    // Arrows while nothing is focused yet: Left to the selected category, Up to the filter, the
    // others into the grid.
    ArrowExit.left: sidebar
    ArrowExit.up: filter
    ArrowExit.right: grid
    ArrowExit.down: grid

    // Ctrl+F, or a letter typed anywhere but in the filter, goes to the filter.
    Keys.onPressed: event => {
        const action = filter.activeFocus ? 0 : Ui.filterKey(event.key, event.modifiers, event.text)
        if (action === 0)
            return
        event.accepted = true
        filter.forceActiveFocus()
        if (action === 2) {
            filter.insert(filter.cursorPosition, event.text)
            list.query = filter.text
        }
    }

    PageBackground {
        anchors.fill: parent
    }

    Item {
        id: page

        anchors.fill: parent

        SectionHeader {
            id: header

            width: parent.width
            icon: list.icon
            title: list.title
            subtitle: list.subtitle

            HeadIcon {
                objectName: "listGuideIcon"
                visible: list.live
                icon: "time"
                tooltip: "TV guide (G)"
                onTap: list.openGuide()
            }
            VTextField {
                id: filter

                objectName: "filterField"
                width: 340
                implicitHeight: 46
                topPadding: 0
                bottomPadding: 0
                leftPadding: 48
                font.pixelSize: 15
                placeholderText: "Search"
                text: list.query
                onTextEdited: list.query = text
                // Down goes to the first of the cards the filter left.
                ArrowExit.down: grid

                VIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 18
                    name: "search"
                    size: 20
                    color: Theme.grey
                }
            }
        }

        Item {
            id: body

            anchors.top: header.bottom
            anchors.bottom: footer.top
            width: parent.width

            ListView {
                id: sidebar

                objectName: "sidebar"
                width: 290
                height: parent.height
                clip: true
                spacing: Theme.spacingXXS
                keyNavigationEnabled: false
                currentIndex: list.selectedEntry
                model: list.sidebar
                ScrollBar.vertical: VScrollBar {}

                delegate: ListSidebarEntry {
                    required property int index

                    objectName: "entry_" + entryId
                    width: sidebar.width - 10
                    onTap: list.selectCategory(entryId)
                }
            }

            Rectangle {
                x: sidebar.width
                width: 1.5
                height: parent.height
                color: Theme.divider
            }

            Item {
                id: main

                x: sidebar.width + 1.5
                width: parent.width - x
                height: parent.height

                GridView {
                    id: grid

                    readonly property real gap: 16
                    readonly property real available: main.width - 48
                    readonly property int columns: list.columnCount(available)
                    readonly property real cardWidth: (available - (columns - 1) * gap) / columns
                    readonly property real cardHeight: cardWidth / list.cellRatio

                    objectName: "grid"
                    visible: list.loaded && list.emptyText === ""
                    // Up from the top row goes to the filter, Left from the first column to the
                    // selected category; the category takes the focus of the last card to leave.
                    ArrowExit.up: filter
                    ArrowExit.left: sidebar
                    // The margins keep the grown, focused cards of the outer columns inside the clip.
                    width: parent.width
                    leftMargin: 24
                    height: parent.height
                    topMargin: 16
                    bottomMargin: 16
                    clip: true
                    cellWidth: cardWidth + gap
                    cellHeight: cardHeight + gap
                    keyNavigationEnabled: false
                    currentIndex: -1
                    // Cards scrolled out are kept and filled again with the next item: holding an arrow
                    // key through a long grid makes no new cards.
                    reuseItems: true
                    model: list.grid
                    ScrollBar.vertical: VScrollBar {}

                    delegate: FocusCard {
                        id: card

                        required property int index
                        required property var itemId
                        required property string name
                        required property string image
                        required property string caption
                        required property string number
                        required property string rating
                        required property bool favorite
                        required property bool resume
                        required property string nowTitle
                        required property real nowProgress

                        width: grid.cardWidth
                        height: grid.cardHeight
                        itemKey: itemId
                        // The list opens with its first card focused, unless the user is elsewhere.
                        autofocus: index === 0
                        GridView.onPooled: recycled = true
                        GridView.onReused: recycled = false
                        focusScale: Theme.itemCardScale
                        Accessible.role: Accessible.Button
                        Accessible.name: name
                        onTap: list.open(index)
                        onSecondaryTap: list.toggleFav(index)
                        Keys.onPressed: event => {
                            if (event.key === Qt.Key_F && event.modifiers === Qt.NoModifier) {
                                event.accepted = true
                                if (!event.isAutoRepeat)
                                    list.toggleFav(index)
                            } else if (event.key === Qt.Key_G && event.modifiers === Qt.NoModifier) {
                                event.accepted = list.openGuide()
                            }
                        }

                        // Drawn in the background, a few cards a frame, so a list opening (or cards the
                        // view adds) never holds the window for long; a reused card keeps its drawing.
                        Loader {
                            anchors.fill: parent
                            asynchronous: true
                            sourceComponent: list.live ? channelTile : posterTile
                        }
                        Component {
                            id: channelTile
                            ListChannelTile {
                                image: card.image
                                caption: card.caption
                                number: card.number
                                highlighted: card.highlighted
                                favorite: card.favorite
                                nowTitle: card.nowTitle
                                nowProgress: card.nowProgress
                            }
                        }
                        Component {
                            id: posterTile
                            ListPosterTile {
                                image: card.image
                                name: card.name
                                rating: card.rating
                                highlighted: card.highlighted
                                favorite: card.favorite
                                resume: card.resume
                            }
                        }
                    }
                }

                VText {
                    objectName: "emptyText"
                    visible: list.emptyText !== ""
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, implicitWidth)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    text: list.emptyText
                    color: Theme.grey
                    size: 16
                }

                LoadState {
                    objectName: "loadState"
                    visible: !list.loaded
                    anchors.fill: parent
                    loading: !list.failed
                    message: list.errorText
                    onRetry: list.load(true)
                }
            }
        }

        Item {
            id: footer

            anchors.bottom: parent.bottom
            x: 30
            width: parent.width - 60
            height: 40

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing6XL

                ListHint { keys: "Click / Enter"; action: "Open" }
                ListHint { keys: "Right-click / F"; action: "Favorite" }
                ListHint { keys: "Esc"; action: "Back" }
            }
            VText {
                objectName: "footerCount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: list.footerCount
                color: Theme.grey
                size: 13
            }
        }
    }
}
