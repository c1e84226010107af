import QtQuick
import Vesk.Base
import Vesk.Screens

// Shown while the application starts (a spinner), or, when the service is down for maintenance, the
// notice whose only way forward is "Close".
BrandBackground {
    id: screen

    property bool maintenance: false

    objectName: maintenance ? "maintenanceScreen" : "startupScreen"

    BackKey {
        anchors.fill: parent

        Column {
            anchors.centerIn: parent
            spacing: 0

            VeskLogo {
                anchors.horizontalCenter: parent.horizontalCenter
                full: true
                size: 240
            }
            Item { width: 1; height: 28 }

            Column {
                visible: !screen.maintenance
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacing3XL

                // Made and drawn from the second frame on: on a software renderer its shaders would
                // hold back the first one, and its file (with the Shapes module it imports) the window's
                // showing. Its place is kept meanwhile.
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Theme.spinnerSize
                    height: Theme.spinnerSize

                    FirstFrameGate { id: firstFrame }
                    Loader {
                        anchors.fill: parent
                        active: firstFrame.open
                        source: "qrc:/qt/qml/Vesk/Base/Spinner.qml"
                        onLoaded: item.objectName = "startSpinner"
                    }
                }
                VText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Starting Vesk TV…"
                    color: Theme.grey
                }
            }

            Column {
                visible: screen.maintenance
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 0

                VText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Temporarily down for maintenance"
                    size: 22
                    font.weight: Font.Bold
                }
                Item { width: 1; height: 8 }
                VText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Please try again a little later."
                    color: Theme.grey
                }
                Item { width: 1; height: 24 }
                Loader {
                    anchors.horizontalCenter: parent.horizontalCenter
                    active: screen.maintenance
                    sourceComponent: OutlineButton {
                        objectName: "closeButton"
                        label: "Close"
                        autofocus: true
                        onTap: Window.window.close()
                    }
                }
            }
        }
    }
}
