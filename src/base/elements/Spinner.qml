import QtQuick
import QtQuick.Shapes
import Vesk.Base

// The circular progress spinner: 28 by 28, stroke 2.5.
Item {
    id: spinner

    property color color: Theme.primary
    property real stroke: 2.5

    implicitWidth: Theme.spinnerSize
    implicitHeight: Theme.spinnerSize

    Shape {
        id: arc
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        layer.smooth: true

        ShapePath {
            strokeColor: spinner.color
            strokeWidth: spinner.stroke
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: arc.width / 2
                centerY: arc.height / 2
                radiusX: (arc.width - spinner.stroke) / 2
                radiusY: (arc.height - spinner.stroke) / 2
                startAngle: -90
                sweepAngle: 270
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}
