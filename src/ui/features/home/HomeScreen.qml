import QtQuick
import Vesk.Base
import Vesk.Screens

// Stand-in for the home screen until the catalogue tiles arrive: the brand header and the way out.
PageBackground {
    objectName: "homeScreen"

    BackKey {
        anchors.fill: parent

        Row {
            x: 40
            y: 16
            height: 74
            spacing: 14

            RoundedImage {
                anchors.verticalCenter: parent.verticalCenter
                width: 52
                height: 52
                radius: 12
                source: "qrc:/vesk/assets/images/logo.png"
            }
            VText {
                anchors.verticalCenter: parent.verticalCenter
                text: "VESK TV"
                size: 28
                font.weight: Font.ExtraBold
                font.letterSpacing: 1
            }
        }

        Column {
            anchors.centerIn: parent
            spacing: 18

            VText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "You are signed in."
                size: 26
                font.weight: Font.Bold
            }
            VText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: AppState.sessionHost
                color: Theme.grey
            }
            Item { width: 1; height: 8 }
            VButton {
                anchors.horizontalCenter: parent.horizontalCenter
                label: "Sign out"
                icon: "logout"
                autofocus: true
                onTap: {
                    Navigation.popToRoot()
                    AppState.requestSignOut()
                }
            }
        }
    }
}
