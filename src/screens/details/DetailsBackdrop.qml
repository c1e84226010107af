import QtQuick
import Vesk.Base

// The background of both details screens: the page gradient, the picture faintly over it, and two
// gradients that darken the left side (where the text stands) and the lower half.
Item {
    id: backdrop

    property string picture

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.pageTop }
            GradientStop { position: 1; color: Theme.pageBottom }
        }
    }
    NetImage {
        anchors.fill: parent
        visible: backdrop.picture !== ""
        opacity: 0.32
        url: backdrop.picture
        fit: "cover"
        placeholderIcon: "tv"
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.32; color: Theme.backdropVeil }
            GradientStop { position: 1; color: Theme.backdropVeilEnd }
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.45; color: Theme.backdropFadeStart }
            GradientStop { position: 1; color: Theme.pageBottom }
        }
    }
}
