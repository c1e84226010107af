import QtQuick
import Vesk.Base

// The border of an item card, drawn over its content: a hairline, or 3 px orange while highlighted.
Rectangle {
    property bool highlighted

    anchors.fill: parent
    radius: 12
    color: "transparent"
    border.width: highlighted ? 3 : 1.5
    border.color: highlighted ? Theme.focusRing : Theme.cardBorder
}
