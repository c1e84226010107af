import QtQuick
import QtQuick.Controls.Basic
import Vesk.Base

// The app's scroll bar: 6 thick, rounded, a white thumb at 18 % opacity, no track.
ScrollBar {
    id: bar

    padding: 2
    minimumSize: 0.08
    implicitWidth: orientation === Qt.Vertical ? Theme.scrollBarThickness + 2 * padding : 0
    implicitHeight: orientation === Qt.Horizontal ? Theme.scrollBarThickness + 2 * padding : 0

    contentItem: Rectangle {
        implicitWidth: Theme.scrollBarThickness
        implicitHeight: Theme.scrollBarThickness
        radius: Theme.scrollBarRadius
        color: Theme.scrollBarThumb
        opacity: bar.policy === ScrollBar.AlwaysOn || bar.size < 1.0 ? 1 : 0
    }
    background: Item {}
}
