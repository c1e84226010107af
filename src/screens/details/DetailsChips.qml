import QtQuick
import Vesk.Base

// A wrapping row of fact chips (rating, year, duration, genre, seasons).
Flow {
    property alias chips: repeater.model

    spacing: Theme.spacingL

    Repeater {
        id: repeater

        TextPill {
            required property string modelData
            text: modelData
        }
    }
}
