import QtQuick
import Vesk.Base

// One programme in full: title, time, episode, description, category and picture.
VDialog {
    id: dialog

    property var programme: ({})
    readonly property real textWidth: Math.min(560, parent ? parent.width - 96 : 560)

    objectName: "programmeDetails"
    title: programme.title || ""
    focus: true

    onOpened: closeButton.forceActiveFocus()

    contentItem: Column {
        width: dialog.textWidth
        spacing: 8

        VText {
            objectName: "programmeTimes"
            width: dialog.textWidth
            text: [dialog.programme.channel, dialog.programme.times, dialog.programme.episode]
                .filter(part => part).join("  ·  ")
            color: Theme.grey
            wrapMode: Text.Wrap
        }
        NetImage {
            visible: (dialog.programme.icon || "") !== ""
            width: 160
            height: visible ? 90 : 0
            url: dialog.programme.icon || ""
        }
        VText {
            objectName: "programmeDescription"
            width: dialog.textWidth
            visible: text !== ""
            text: dialog.programme.description || ""
            color: Theme.paragraph
            wrapMode: Text.Wrap
        }
        VText {
            width: dialog.textWidth
            visible: text !== ""
            text: dialog.programme.category || ""
            color: Theme.grey
            size: 13
        }
    }

    footer: Item {
        implicitHeight: closeButton.implicitHeight + 24
        implicitWidth: closeButton.implicitWidth + 48

        VButton {
            id: closeButton
            objectName: "programmeCloseButton"
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            label: "Close"
            primary: true
            autofocus: true
            onTap: dialog.close()
        }
    }
}
