import QtQuick
import QtQuick.Layouts
import Vesk.Base
import Vesk.Screens

// Stand-in for the update screen until the installer download arrives: what is offered, "Later" for an
// update that is not required, "Close" for one that is.
BrandBackground {
    id: screen

    objectName: "updateScreen"

    BackKey {
        anchors.fill: parent

        Column {
            anchors.centerIn: parent
            width: Math.min(480, parent.width - 80)
            spacing: 0

            VeskLogo {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 96
            }
            Item { width: 1; height: 22 }
            VText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: AppState.updateForced ? "Update required" : "Update available"
                size: 26
                font.weight: Font.ExtraBold
            }
            Item { width: 1; height: 10 }
            VText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: AppState.updateDescription !== "" ? AppState.updateDescription
                                                        : "A new version of Vesk TV is available."
                size: 15
                color: Theme.grey
            }
            Item { width: 1; height: 8 }
            VText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "You have version 1.3.0 (build 4)."
                size: 12.5
                color: Theme.grey
            }
            Item { width: 1; height: 22 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12

                VButton {
                    objectName: "laterButton"
                    visible: !AppState.updateForced
                    label: "Later"
                    autofocus: true
                    onTap: AppState.dismissUpdate()
                }
                OutlineButton {
                    objectName: "closeButton"
                    visible: AppState.updateForced
                    anchors.verticalCenter: parent.verticalCenter
                    label: "Close"
                    autofocus: true
                    onTap: screen.Window.window.close()
                }
            }
        }
    }
}
