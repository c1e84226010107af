pragma ComponentBehavior: Bound
import QtQuick
import Vesk.Base
import Vesk.Screens

// The first-run disclaimer: what Vesk TV is and is not. "I understand" accepts it for good.
PageBackground {
    objectName: "disclaimerScreen"

    BackKey {
        anchors.fill: parent

        Column {
            id: column

            anchors.centerIn: parent
            width: Math.min(760, parent.width - 80)
            spacing: 0

            VeskLogo {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 88
            }
            Item { width: 1; height: 22 }
            VText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Vesk TV is a media player"
                size: 32
                font.weight: Font.ExtraBold
            }
            Item { width: 1; height: 22 }

            Rectangle {
                width: parent.width
                height: paragraphs.height + 22 + 12
                color: Theme.cardFill
                radius: 18
                border.width: 1
                border.color: Theme.hairline

                Column {
                    id: paragraphs

                    x: 30
                    y: 22
                    width: parent.width - 60

                    Repeater {
                        model: Disclaimer.paragraphs

                        VText {
                            required property string modelData

                            width: paragraphs.width
                            bottomPadding: 10
                            text: modelData
                            wrapMode: Text.Wrap
                            size: 15.5
                            lineHeightMode: Text.FixedHeight
                            lineHeight: Math.round(15.5 * 1.55)
                            color: Theme.body
                        }
                    }
                }
            }

            Item { width: 1; height: 28 }
            VButton {
                objectName: "acceptButton"
                anchors.horizontalCenter: parent.horizontalCenter
                label: "I understand"
                icon: "check"
                primary: true
                autofocus: true
                onTap: AppState.acceptDisclaimer()
            }
        }
    }
}
