import QtQuick
import Vesk.Base
import Vesk.Screens

// What the root shows while an update is pending: the download with its progress and the hand-over to
// the installer, a failure with "Try again", or the way to the download in the browser. A required
// update offers no way past; one that is not required can be put off with "Later".
BrandBackground {
    id: screen

    objectName: "updateScreen"

    UpdateFlow {
        id: flow
        appState: AppState
    }

    Component.onCompleted: flow.start(screen)

    // A failure after "Try again" puts the keyboard back on "Try again" (the first one is its autofocus).
    readonly property string step: flow.step
    onStepChanged: {
        if (step === "failed" && tryAgain.visible)
            Qt.callLater(() => tryAgain.forceActiveFocus())
    }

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
                objectName: "updateTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: flow.title
                size: 26
                font.weight: Font.ExtraBold
            }
            Item { width: 1; height: 10 }
            VText {
                objectName: "updateBody"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                maximumLineCount: 12
                elide: Text.ElideRight
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(15 * 1.45)
                text: flow.body
                size: 15
                color: Theme.grey
            }
            Item { width: 1; height: 22 }
            Column {
                visible: flow.showsProgress
                width: parent.width
                spacing: Theme.spacingL

                UpdateProgressBar {
                    objectName: "updateProgress"
                    width: parent.width
                    known: flow.progressKnown
                    value: flow.progress
                }
                VText {
                    objectName: "updateCaption"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: flow.caption
                    size: 13
                    color: Theme.grey
                }
            }
            Item { width: 1; height: 8 }
            VText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: flow.versionLine
                size: 12.5
                color: Theme.grey
            }
            Item { width: 1; height: 22 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacingXL

                VButton {
                    id: tryAgain
                    objectName: "tryAgainButton"
                    visible: flow.showTryAgain
                    label: "Try again"
                    icon: "refresh"
                    primary: true
                    autofocus: true
                    onTap: flow.run()
                }
                VButton {
                    id: downloadUpdate
                    objectName: "downloadUpdateButton"
                    visible: flow.showDownloadUpdate
                    label: "Download update"
                    icon: "download"
                    primary: true
                    autofocus: true
                    onTap: flow.openInBrowser()
                }
                OutlineButton {
                    objectName: "downloadManuallyButton"
                    visible: flow.showDownloadManually
                    anchors.verticalCenter: parent.verticalCenter
                    label: "Download manually"
                    glyph: "download"
                    onTap: flow.openInBrowser()
                }
                TextButton {
                    objectName: "laterButton"
                    visible: flow.showLater
                    anchors.verticalCenter: parent.verticalCenter
                    label: "Later"
                    onTap: flow.later()
                }
                OutlineButton {
                    objectName: "closeButton"
                    visible: flow.showClose
                    anchors.verticalCenter: parent.verticalCenter
                    label: "Close"
                    onTap: screen.Window.window.close()
                }
            }
        }
    }
}
