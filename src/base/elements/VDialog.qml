import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Vesk.Base

// The app's dialog: centred, modal, on the surface colour with rounded corners and a dimmed page behind.
Dialog {
    id: dialog

    modal: true
    anchors.centerIn: parent
    padding: 24
    topPadding: 20

    background: Rectangle {
        color: Theme.dialogFill
        radius: 18
        border.width: 1
        border.color: Theme.hairline
    }
    header: VText {
        visible: dialog.title !== ""
        text: dialog.title
        size: 20
        font.weight: Font.Bold
        padding: 24
        bottomPadding: 0
    }
    T.Overlay.modal: Rectangle {
        color: Theme.scrim
    }
}
