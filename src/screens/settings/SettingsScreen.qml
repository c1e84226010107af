pragma ComponentBehavior: Bound
import QtQuick
import Vesk.Base
import Vesk.Screens

// The settings: the TV service's state, the live stream format, reload, about and sign-out, and the
// version footer. Opened from the home screen; Escape closes it.
FocusScope {
    id: screen

    objectName: "settingsScreen"

    PageBackground {
        anchors.fill: parent
    }

    SettingsState {
        id: settings
        appState: AppState
        onMessageRequested: text => message.show(text)
        onAboutRequested: about.open()
        onSignOutConfirmRequested: signOut.open()
    }

    BackKey {
        id: page

        anchors.fill: parent

        // The rows take no focus by themselves: the first arrow key on the bare screen reaches them.
        Keys.onDownPressed: event => enterRows(event)
        Keys.onUpPressed: event => enterRows(event)

        function enterRows(event) {
            if (Window.activeFocusItem === page && rowRepeater.count > 0)
                rowRepeater.itemAt(0).forceActiveFocus()
            else
                event.accepted = false
        }

        SectionHeader {
            id: header
            width: parent.width
            icon: "gear"
            title: "Settings"
        }

        Flickable {
            id: list

            anchors.top: header.bottom
            anchors.bottom: footer.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 70
            anchors.rightMargin: 70
            anchors.bottomMargin: 16
            contentHeight: rows.height + 6 + 20
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: rows

                y: 6
                width: list.width
                spacing: Theme.spacingL

                Repeater {
                    id: rowRepeater
                    // Made again only when the set of rows changes, so a focused row keeps its focus.
                    model: settings.rowKeys

                    SettingsRow {
                        required property int index
                        required property string modelData
                        readonly property var row: settings.rows[index] ?? ({})

                        objectName: modelData + "Row"
                        width: rows.width
                        icon: row.icon ?? ""
                        title: row.title ?? ""
                        value: row.value ?? ""
                        action: row.action ?? false
                        onTap: settings.activate(modelData)
                    }
                }
            }
        }

        VText {
            id: footer
            objectName: "settingsFooter"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            text: settings.footer
            color: Theme.grey
            size: 12.5
        }
    }

    AboutDialog {
        id: about
        versionLine: settings.aboutVersion
        notices: settings.thirdPartyNotices
    }

    SignOutDialog {
        id: signOut
        onConfirmed: settings.signOut()
    }

    MessageBar {
        id: message
        objectName: "settingsMessage"
        // Above the footer, which stays readable.
        anchors.bottomMargin: footer.height + footer.anchors.bottomMargin
    }
}
