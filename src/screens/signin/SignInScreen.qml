import QtQuick
import QtQuick.Layouts
import Vesk.Base
import Vesk.Screens

// Connects the user's own TV service: an Xtream account (server address, user name, password) or an
// M3U playlist at a web address. Tab, the arrow keys and Enter move through it as well as the mouse.
Item {
    id: screen

    objectName: "signInScreen"

    SignInState {
        id: signIn
        appState: AppState
    }

    function submit() {
        if (signIn.playlist)
            signIn.signInPlaylist(playlistField.text)
        else
            signIn.signInXtream(serverField.text, userField.text, passwordField.text)
    }

    // Enter in a field moves on to the next one; in the last one it signs in.
    function advance(next) {
        if (next)
            next.forceActiveFocus()
        else
            submit()
    }

    function focusFirstField() {
        (signIn.playlist ? playlistField : serverField).forceActiveFocus()
    }

    BackKey {
        anchors.fill: parent

        RowLayout {
            anchors.fill: parent
            spacing: 0

            // The brand side.
            BrandBackground {
                Layout.fillHeight: true
                Layout.preferredWidth: parent.width * 0.42

                Column {
                    anchors.centerIn: parent
                    spacing: Theme.spacing6XL

                    VeskLogo {
                        anchors.horizontalCenter: parent.horizontalCenter
                        full: true
                        size: 260
                    }
                    VText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 320
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Bring your own TV service: live channels, movies and series, all from the keyboard."
                        size: 15
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 23
                        color: Theme.grey
                    }
                }
                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: Theme.hairline
                }
            }

            // The form.
            PageBackground {
                Layout.fillHeight: true
                Layout.fillWidth: true

                ColumnLayout {
                    id: form

                    // The form's top stays put whichever way of connecting is chosen and whatever failure
                    // shows, so a click on the other tab lands where that tab was: it is placed for the
                    // taller form (the account fields) without a failure.
                    property real restingHeight: 0

                    function measureResting() {
                        if (!signIn.playlist && signIn.error === "")
                            restingHeight = implicitHeight;
                    }

                    onImplicitHeightChanged: measureResting()
                    Component.onCompleted: measureResting()

                    anchors.horizontalCenter: parent.horizontalCenter
                    y: Math.max(24, Math.round((parent.height - restingHeight) / 2))
                    width: Math.min(500, parent.width - 96)
                    spacing: 0

                    VText {
                        text: "Sign in"
                        size: 34
                        font.weight: Font.ExtraBold
                    }
                    Item { implicitHeight: 8 }
                    VText {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "Vesk TV plays what your own service offers. Choose how you connect."
                        size: 15.5
                        color: Theme.grey
                    }
                    Item { implicitHeight: 26 }

                    // The two ways to connect.
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 56
                        radius: 28
                        color: Theme.fieldFill
                        border.width: 1
                        border.color: Theme.hairline

                        Row {
                            anchors.fill: parent
                            anchors.margins: 5

                            ModeTab {
                                id: xtreamTab
                                objectName: "xtreamTab"
                                width: parent.width / 2
                                height: parent.height
                                label: "Xtream account"
                                icon: "person"
                                selected: !signIn.playlist
                                KeyNavigation.right: playlistTab
                                KeyNavigation.down: serverField
                                KeyNavigation.tab: playlistTab
                                onTap: {
                                    signIn.playlist = false
                                    screen.focusFirstField()
                                }
                            }
                            ModeTab {
                                id: playlistTab
                                objectName: "playlistTab"
                                width: parent.width / 2
                                height: parent.height
                                label: "M3U playlist"
                                icon: "channels"
                                selected: signIn.playlist
                                KeyNavigation.left: xtreamTab
                                KeyNavigation.down: signIn.playlist ? playlistField : serverField
                                KeyNavigation.backtab: xtreamTab
                                KeyNavigation.tab: signIn.playlist ? playlistField : serverField
                                onTap: {
                                    signIn.playlist = true
                                    screen.focusFirstField()
                                }
                            }
                        }
                    }
                    Item { implicitHeight: 22 }

                    ColumnLayout {
                        id: xtreamFields

                        visible: !signIn.playlist
                        Layout.fillWidth: true
                        spacing: Theme.spacing2XL

                        VTextField {
                            id: serverField
                            objectName: "serverField"
                            Layout.fillWidth: true
                            label: "Server address"
                            placeholderText: activeFocus ? "http://example.com:8080" : ""
                            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                            readOnly: signIn.busy
                            KeyNavigation.up: xtreamTab
                            KeyNavigation.down: userField
                            KeyNavigation.backtab: playlistTab
                            KeyNavigation.tab: userField
                            Keys.onReturnPressed: screen.advance(userField)
                            Keys.onEnterPressed: screen.advance(userField)
                        }
                        VTextField {
                            id: userField
                            objectName: "userField"
                            Layout.fillWidth: true
                            label: "User name"
                            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                            readOnly: signIn.busy
                            KeyNavigation.up: serverField
                            KeyNavigation.down: passwordField
                            KeyNavigation.tab: passwordField
                            Keys.onReturnPressed: screen.advance(passwordField)
                            Keys.onEnterPressed: screen.advance(passwordField)
                        }
                        VTextField {
                            id: passwordField
                            objectName: "passwordField"
                            Layout.fillWidth: true
                            label: "Password"
                            echoMode: TextInput.Password
                            passwordCharacter: "•"
                            inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData
                            readOnly: signIn.busy
                            KeyNavigation.up: userField
                            KeyNavigation.down: submitButton
                            KeyNavigation.tab: submitButton
                            Keys.onReturnPressed: screen.advance(null)
                            Keys.onEnterPressed: screen.advance(null)
                        }
                    }

                    VTextField {
                        id: playlistField
                        objectName: "playlistField"
                        visible: signIn.playlist
                        Layout.fillWidth: true
                        label: "Playlist address"
                        placeholderText: activeFocus ? "https://example.com/playlist.m3u" : ""
                        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                        readOnly: signIn.busy
                        KeyNavigation.up: playlistTab
                        KeyNavigation.down: submitButton
                        KeyNavigation.backtab: playlistTab
                        KeyNavigation.tab: submitButton
                        Keys.onReturnPressed: screen.advance(null)
                        Keys.onEnterPressed: screen.advance(null)
                    }

                    // The failure, in place, until the next attempt.
                    Item {
                        id: failureSpace

                        Layout.fillWidth: true
                        implicitHeight: signIn.error !== "" ? errorRow.implicitHeight + 18 : 18

                        Row {
                            id: errorRow

                            visible: signIn.error !== ""
                            y: 14
                            width: parent.width
                            spacing: Theme.spacingL

                            MdIcon {
                                glyph: "error_outline"
                                size: 20
                                color: Theme.error
                            }
                            VText {
                                objectName: "errorText"
                                width: parent.width - 30
                                text: signIn.error
                                wrapMode: Text.Wrap
                                size: 14.5
                                color: Theme.error
                            }
                        }
                    }
                    Item { implicitHeight: 14 }

                    VButton {
                        id: submitButton

                        objectName: "signInButton"
                        Layout.fillWidth: true
                        label: signIn.busy ? "Signing in…" : "Sign in"
                        primary: true
                        KeyNavigation.up: signIn.playlist ? playlistField : passwordField
                        KeyNavigation.backtab: signIn.playlist ? playlistField : passwordField
                        onTap: screen.submit()

                        Spinner {
                            visible: signIn.busy
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.right: parent.right
                            anchors.rightMargin: 18
                            color: "white"
                        }
                    }
                }
            }
        }
    }

    Component.onCompleted: Qt.callLater(focusFirstField)
}
