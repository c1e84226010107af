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
    // Read again whenever the window, the guide or the cursor moves.
    readonly property var blocks: {
        if (!state)
            return []
        state.revision
        state.cursorTime
        state.cursorRow
        return state.blocksOf(index)
    }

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
            model: row.blocks

            Rectangle {
                id: block

                required property var modelData

                objectName: modelData.selected ? "guideSelectedBlock" : ""
                x: modelData.x + 2
                width: Math.max(4, modelData.width - 4)
                height: parent.height
                radius: 8
                color: modelData.selected ? Theme.cardFillLit : Theme.cardFill
                border.width: modelData.selected ? 2 : 0
                border.color: Theme.focusRing
                opacity: modelData.past ? 0.6 : 1

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 10
                    width: parent.width - 20
                    spacing: 2

                    VText {
                        width: parent.width
                        text: block.modelData.title
                        size: 14
                        color: block.modelData.noInformation ? Theme.grey : Theme.text
                        elide: Text.ElideRight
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
