pragma ComponentBehavior: Bound
import QtQuick
import Vesk.Base
import Vesk.Screens

// The rows of the favourites and search screens: for channels, movies and series a heading with the
// number of items, then a lazily built strip of cards, or "Nothing here yet." when the row is empty.
// The arrow keys move the focus along a strip and to the nearest card of the strip above or below; the
// focused card scrolls into view.
Flickable {
    id: list

    property BrowseRowsModel rows

    clip: true
    contentWidth: width
    contentHeight: column.height
    topMargin: 4
    bottomMargin: 30
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column

        x: 40
        width: list.width - 80

        Repeater {
            model: list.rows

            delegate: Column {
                id: section

                required property var content
                readonly property string key: content.title.toLowerCase()
                readonly property real stripHeight: content.live ? 150 : 236

                width: column.width

                Row {
                    spacing: Theme.spacingL

                    VIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: section.content.icon
                        size: 22
                        color: "white"
                    }
                    VText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: section.content.title
                        size: 19
                        font.weight: Font.Bold
                    }
                    VText {
                        objectName: section.key + "Count"
                        anchors.verticalCenter: parent.verticalCenter
                        text: section.content.count
                        color: Theme.grey
                    }
                }

                Item { width: 1; height: 10 }

                // The strip's own clip reaches a little beyond it, so a grown card is not cut off.
                Item {
                    visible: section.content.count > 0
                    width: section.width
                    height: visible ? section.stripHeight : 0

                    Item {
                        anchors.fill: parent
                        anchors.margins: -10
                        clip: true

                        ListView {
                            id: strip

                            objectName: section.key + "Strip"
                            x: 10
                            y: 10
                            width: section.width
                            height: section.stripHeight
                            orientation: ListView.Horizontal
                            spacing: Theme.spacing2XL
                            boundsBehavior: Flickable.StopAtBounds
                            cacheBuffer: 600
                            // The arrow keys move the focus from card to card (the page stack), not the strip's current item.
                            keyNavigationEnabled: false
                            model: section.content

                            delegate: RowCard {
                                required property int index
                                required property var itemId
                                required property string name
                                required property string image

                                objectName: section.key + "Card" + index
                                itemKey: itemId
                                live: section.content.live
                                title: name
                                picture: image
                                onTap: section.content.open(index)
                            }
                        }
                    }
                }

                Item {
                    visible: section.content.count === 0
                    width: section.width
                    height: visible ? empty.implicitHeight + 26 : 0

                    VText {
                        id: empty

                        objectName: section.key + "Empty"
                        text: "Nothing here yet."
                        color: Theme.grey
                    }
                }

                Item { width: 1; height: 18 }
            }
        }
    }

    VScrollBar.vertical: VScrollBar {}
}
