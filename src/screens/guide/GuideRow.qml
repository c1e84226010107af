pragma ComponentBehavior: Bound
import QtQuick
import Vesk.Base
import Vesk.Screens

// One channel of the guide: its number and name, then its programmes in the window of time. The
// current row holds the keyboard focus inside the list; its keys go on to the list's key table. It is
// the guide's one Tab stop among the rows, so the focus rule keeps the focus on it (and brings it back
// there) instead of handing it to the header's buttons.
Item {
    id: row

    objectName: "guideRow"
    activeFocusOnTab: row.current
    required property int index
    required property string name
    required property string number
    property GuideScreenState state
    property real labelWidth: 240
    readonly property bool current: state && state.cursorRow === index

    Rectangle {
        width: row.labelWidth - 12
        height: parent.height - 6
        radius: 10
        color: row.current ? Theme.cardFillLit : Theme.cardFill

        VText {
            anchors.verticalCenter: parent.verticalCenter
            x: 14
            width: parent.width - 28
            text: row.number === "" ? row.name : row.number + "  " + row.name
            size: 14
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
    }

    Item {
        x: row.labelWidth
        width: parent.width - row.labelWidth
        height: parent.height - 6
        clip: true

        // A programme that stays in the window as it moves keeps its item; the cursor only moves the
        // selection among them.
        GuideRowBlocks {
            id: rowBlocks

            state: row.state
            row: row.index
        }

        Repeater {
            model: rowBlocks.model

            Rectangle {
                id: block

                required property double start
                required property double stop
                required property double blockX
                required property double blockWidth
                required property string title
                required property string times
                required property bool noInformation
                required property bool past
                required property bool archived
                readonly property bool selected: row.current && start <= row.state.cursorTime
                    && row.state.cursorTime < stop

                objectName: selected ? "guideSelectedBlock" : ""
                x: blockX + 2
                width: Math.max(4, blockWidth - 4)
                height: parent.height
                radius: 8
                color: selected ? Theme.cardFillLit : Theme.cardFill
                border.width: selected ? 2 : 0
                border.color: Theme.focusRing
                opacity: past ? 0.6 : 1

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 10
                    width: parent.width - 20
                    spacing: 2

                    Row {
                        width: parent.width
                        spacing: 4

                        // A past programme of the channel's archive: Enter plays it from its start.
                        MdIcon {
                            objectName: "guideArchivedMark"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: block.archived
                            glyph: "replay"
                            size: 14
                            color: Theme.secondary
                        }
                        VText {
                            width: parent.width - (block.archived ? 18 : 0)
                            text: block.title
                            size: 14
                            color: block.noInformation ? Theme.grey : Theme.text
                            elide: Text.ElideRight
                        }
                    }
                    VText {
                        width: parent.width
                        visible: block.times !== ""
                        text: block.times
                        size: 12
                        color: Theme.grey
                        elide: Text.ElideRight
                    }
                }

                TapHandler {
                    onTapped: (point) => row.state.select(row.index, block.blockX + point.position.x)
                    onDoubleTapped: row.state.play(row.index)
                }
            }
        }
    }
}
