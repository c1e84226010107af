import QtQuick
import QtQuick.Controls.Basic
import Vesk.Base

// A thin slider of the on-demand controls (seek bar, volume) that takes no keyboard focus.
Slider {
    id: slider

    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    implicitHeight: 24

    background: Rectangle {
        x: slider.leftPadding
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: slider.availableWidth
        height: slider.hovered || slider.pressed ? 6 : 4
        radius: 3
        color: Theme.track

        Rectangle {
            width: slider.visualPosition * parent.width
            height: parent.height
            radius: 3
            color: Theme.primary
        }
    }
    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: 14
        height: 14
        radius: 7
        color: "white"
        visible: slider.hovered || slider.pressed
    }
}
