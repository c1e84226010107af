import QtQuick
import Vesk.Base

// A list of thirty cards, all made at once, in a view with room for four.
BackKey {
    ListView {
        objectName: "list"
        width: 300
        height: 400
        model: 30
        cacheBuffer: 4000
        delegate: FocusCard {
            required property int index
            objectName: "row" + index
            width: 300
            height: 100
            focusScale: 1.0
        }
    }
}
