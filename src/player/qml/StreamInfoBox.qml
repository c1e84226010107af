import QtQuick
import Vesk.Base
import Vesk.Player

// The stream information over the picture: one line per figure, the name in grey and the value in
// white. I or Escape hides it.
Rectangle {
    id: box

    property StreamInfoState info

    implicitWidth: lines.implicitWidth + 40
    implicitHeight: lines.implicitHeight + 32
    radius: 12
    color: Theme.scrim

    Column {
        id: lines

        x: 20
        y: 16
        spacing: 4

        VText {
            bottomPadding: 6
            text: "Stream information"
            size: 15
            font.weight: Font.Bold
        }

        Repeater {
            model: box.info.rows

            Row {
                id: line

                required property int index
                required property var modelData

                objectName: "streamInfoLine" + index
                spacing: 16

                VText {
                    width: 130
                    text: line.modelData.label
                    color: Theme.grey
                    size: 14
                }
                VText {
                    text: line.modelData.value
                    size: 14
                }
            }
        }
    }
}
