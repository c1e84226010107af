import QtQuick
import Vesk.Base

// A card with both actions, counting them, and a card with none.
BackKey {
    property int taps: 0
    property int secondaryTaps: 0

    FocusCard {
        objectName: "card"
        x: 100
        y: 100
        width: 200
        height: 120
        focusScale: 1.06
        autofocus: true
        onTap: parent.taps++
        onSecondaryTap: parent.secondaryTaps++
    }
    FocusCard {
        objectName: "plain"
        x: 400
        y: 100
        width: 200
        height: 120
        focusScale: 1.0
    }
}
