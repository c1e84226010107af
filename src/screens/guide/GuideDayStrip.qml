pragma ComponentBehavior: Bound
import QtQuick
import Vesk.Base

// The guide's days, from the oldest kept to the last: the cursor's day marked, a click shows that day.
ListView {
    id: strip

    property var days: []
    signal chosen(int index)

    height: 40
    orientation: ListView.Horizontal
    spacing: 8
    clip: true
    model: strip.days
    interactive: contentWidth > width

    delegate: TextPill {
        id: pill

        required property var modelData
        required property int index

        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        text: modelData.label
        color: modelData.current ? Theme.primary : "transparent"

        TapHandler {
            onTapped: strip.chosen(pill.index)
        }
    }
}
