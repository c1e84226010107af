import QtQuick
import Vesk.Base

// The view of a screen whose data is not there yet: "Loading…", or the failure with "Try again".
Item {
    id: root

    property bool loading: false
    property string message
    signal retry

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        spacing: Theme.spacing2XL

        Spinner {
            visible: root.loading
            anchors.horizontalCenter: parent.horizontalCenter
        }
        VText {
            visible: root.loading
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Loading…"
            color: Theme.grey
        }

        MdIcon {
            visible: !root.loading
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: "cloud_off"
            size: 40
            color: Theme.grey
        }
        VText {
            visible: !root.loading
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.message !== "" ? root.message : "Nothing to show."
            color: Theme.grey
        }
        Item {
            visible: !root.loading
            width: 1
            height: 4
        }
        OutlineButton {
            visible: !root.loading
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: "refresh"
            label: "Try again"
            onTap: root.retry()
        }
    }
}
