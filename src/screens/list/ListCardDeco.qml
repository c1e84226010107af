import QtQuick
import Vesk.Base

// The frame of an item card: the rounded translucent box, the orange border and the shadow while the
// card is highlighted. Put it first in the card; the content goes above it.
Item {
    id: deco

    property bool highlighted

    anchors.fill: parent

    Shadow {
        visible: deco.highlighted
        shadowColor: Theme.cardShadow
        blur: 24
        offsetY: 10
        radius: 12
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.cardFill
    }
}
