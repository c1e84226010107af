import QtQuick
import QtQuick.Layouts
import Vesk.Base

// Shown instead of the picture when the stream fails.
Rectangle {
    id: panel

    property string message
    signal retry
    signal back

    color: Theme.errorScrim

    // The panel takes the pointer; the player's keys keep working.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: false
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 640)
        spacing: Theme.spacing2XL

        VIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "info"
            size: 54
            color: "white"
            opacity: 0.7
        }
        VText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: panel.message
            color: "white"
            size: 20
            font.weight: Font.DemiBold
        }
        VText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "The channel or video may be offline, or your TV service may be busy."
            color: Theme.grey
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            spacing: Theme.spacing2XL

            VButton {
                objectName: "retryButton"
                label: "Retry"
                icon: "refresh"
                primary: true
                autofocus: true
                onTap: panel.retry()
            }
            VButton {
                objectName: "backButton"
                label: "Back"
                onTap: panel.back()
            }
        }
    }
}
