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
    // Read again whenever the window or the guide changes, and as the clock moves on (what is past);
    // the cursor only moves the selection within them.
    readonly property var blocks: {
        if (!state)
            return []
        state.revision
        state.nowX
        return state.blocksOf(index)
    }
    // The blocks' items are kept and filled again when the blocks change, as a key that moves the window
    // or the rows changes every row's blocks: making every row's items anew at each key held the window
    // for 20 to 50 ms. Their number only grows, and those past the row's blocks are hidden.
    property int blockItems: 0
    readonly property var noBlock: ({ start: 0, stop: 0, x: 0, width: 0, title: "", times: "", continued: false,
            noInformation: false, past: false, archived: false })

    onBlocksChanged: blockItems = Math.max(blockItems, blocks.length)
    Component.onCompleted: blockItems = Math.max(blockItems, blocks.length)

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

        Repeater {
            model: row.blockItems

            Rectangle {
                id: block

                required property int index
                readonly property var modelData: index < row.blocks.length ? row.blocks[index] : row.noBlock
                readonly property bool selected: row.current && modelData.start <= row.state.cursorTime
                    && row.state.cursorTime < modelData.stop

                objectName: selected ? "guideSelectedBlock" : ""
                visible: index < row.blocks.length
                x: modelData.x + 2
                width: Math.max(4, modelData.width - 4)
                height: parent.height
                radius: 8
                color: selected ? Theme.cardFillLit : Theme.cardFill
                border.width: selected ? 2 : 0
                border.color: Theme.focusRing
                opacity: modelData.past ? 0.6 : 1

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
                            visible: block.modelData.archived
                            glyph: "replay"
                            size: 14
                            color: Theme.secondary
                        }
                        VText {
                            width: parent.width - (block.modelData.archived ? 18 : 0)
                            text: block.modelData.title
                            size: 14
                            color: block.modelData.noInformation ? Theme.grey : Theme.text
                            elide: Text.ElideRight
                        }
                    }
                    VText {
                        width: parent.width
                        visible: block.modelData.times !== ""
                        text: block.modelData.times
                        size: 12
                        color: Theme.grey
                        elide: Text.ElideRight
                    }
                }

                TapHandler {
                    onTapped: (point) => row.state.select(row.index, block.modelData.x + point.position.x)
                    onDoubleTapped: row.state.play(row.index)
                }
            }
        }
    }
}
