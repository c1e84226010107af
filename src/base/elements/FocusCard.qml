import QtQuick
import Vesk.Base

// The one focusable, clickable building block. Children draw the card and read `highlighted`; while
// highlighted the card grows to focusScale (and is drawn above its neighbours).
//   FocusCard { focusScale: Theme.itemCardScale; onTap: open(); Rectangle { color: parent.highlighted ? ... } }
FocusCardBase {
    id: card

    scale: highlighted ? focusScale : 1.0
    z: highlighted ? 1 : 0

    Behavior on scale {
        NumberAnimation { duration: Theme.focusScaleMs; easing.type: Easing.OutCubic }
    }
}
