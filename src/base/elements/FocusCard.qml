import QtQuick
import Vesk.Base

// The one focusable, clickable building block. Children draw the card and read `highlighted`, the
// focus highlight; while highlighted the card grows to focusScale (and is drawn above its neighbours).
// The pointer over a card gets a lighter sign of its own, a faint veil and outline, so the card with
// the focus and the card under the mouse never look alike.
//   FocusCard { focusScale: Theme.itemCardScale; onTap: open(); Rectangle { color: parent.highlighted ? ... } }
FocusCardBase {
    id: card

    // The corner radius of the hover sign; set it to the card's own shape.
    property real hoverRadius: 12

    scale: highlighted ? focusScale : 1.0
    z: highlighted ? 1 : 0

    Behavior on scale {
        NumberAnimation { duration: Theme.focusScaleMs; easing.type: Easing.OutCubic }
    }

    Rectangle {
        objectName: "hoverSign"
        anchors.fill: parent
        z: 100
        visible: card.hovered && !card.highlighted
        radius: card.hoverRadius
        color: Theme.hoverVeil
        border.width: 1.5
        border.color: Theme.hoverOutline
    }
}
