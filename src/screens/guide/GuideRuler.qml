import QtQuick
import Vesk.Base

// The times across the top of the guide, every half hour.
Item {
    id: ruler

    property var marks: []

    height: 24
    clip: true

    Repeater {
        model: ruler.marks

        VText {
            required property var modelData

            x: modelData.x + 4
            text: modelData.text
            size: 12
            color: Theme.grey
        }
    }
}
