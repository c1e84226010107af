pragma ComponentBehavior: Bound
import QtQuick
import Vesk.Base
import Vesk.Screens

// "About Vesk TV": the disclaimer's two paragraphs, the version and the maker's web domain, and the
// third-party components with their licences in a box of their own that the arrows scroll.
VDialog {
    id: dialog

    property string versionLine
    property string notices
    readonly property real textWidth: Math.min(560, parent ? parent.width - 96 : 560)

    objectName: "aboutDialog"
    title: "About Vesk TV"
    focus: true

    onOpened: closeButton.forceActiveFocus()

    contentItem: Column {
        width: dialog.textWidth
        spacing: 0

        Repeater {
            model: Disclaimer.paragraphs

            VText {
                required property string modelData
                width: dialog.textWidth
                bottomPadding: 12
                text: modelData
                wrapMode: Text.Wrap
                color: Theme.paragraph
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(15 * 1.5)
            }
        }
        VText {
            objectName: "aboutVersion"
            width: dialog.textWidth
            text: dialog.versionLine
            color: Theme.grey
            wrapMode: Text.Wrap
            bottomPadding: 12
        }
        NoticesBox {
            width: dialog.textWidth
            text: dialog.notices
        }
    }

    footer: Item {
        implicitHeight: closeButton.implicitHeight + 24
        implicitWidth: closeButton.implicitWidth + 48

        VButton {
            id: closeButton
            objectName: "aboutCloseButton"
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
