import QtQuick
import Vesk.Base

// "Sign out?": "Cancel" (focused) answers no, "Sign out" yes. Escape or a click outside is no too.
VDialog {
    id: dialog

    signal confirmed

    objectName: "signOutDialog"
    title: "Sign out?"
    focus: true

    onOpened: cancelButton.forceActiveFocus()

    contentItem: Item {
        implicitWidth: 360
        implicitHeight: 8
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        implicitWidth: buttons.implicitWidth + 48

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            spacing: Theme.spacingXL

            Keys.onLeftPressed: cancelButton.forceActiveFocus()
            Keys.onRightPressed: confirmButton.forceActiveFocus()

            VButton {
                id: cancelButton
                objectName: "signOutCancelButton"
                label: "Cancel"
                autofocus: true
                onTap: dialog.close()
            }
            VButton {
                id: confirmButton
                objectName: "signOutConfirmButton"
                label: "Sign out"
                icon: "logout"
                primary: true
                onTap: {
                    dialog.close()
                    dialog.confirmed()
                }
            }
        }
    }
}
