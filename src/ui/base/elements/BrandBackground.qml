import QtQuick
import QtQuick.Shapes
import Vesk.Base

// The background of the start and update screens: a faint blue glow from above the top-left part of
// the area, fading into the page colour.
Rectangle {
    id: root

    color: Theme.pageBackground

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                // Centre at (-0.8, -1.1) in alignment coordinates, radius 1.4 times the shorter side.
                centerX: root.width * 0.1
                centerY: root.height * -0.05
                centerRadius: 1.4 * Math.min(root.width, root.height)
                focalX: centerX
                focalY: centerY
                spread: ShapeGradient.PadSpread
                GradientStop { position: 0; color: "#381C6FA8" }
                GradientStop { position: 1; color: "#0005061A" }
            }
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }
}
