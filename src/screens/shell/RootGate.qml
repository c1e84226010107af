import QtQuick
import QtQuick.Templates as T
import Vesk.Base
import Vesk.Screens

// The navigation root: starts the application state and shows, by the first rule that applies, the
// start screen, the maintenance notice, the update screen, the disclaimer, the home or the sign-in
// screen, deciding again on every change of the state.
FocusScope {
    id: gate

    objectName: "rootGate"
    readonly property alias screen: state.screen
    readonly property alias ready: state.ready
    readonly property Item current: loader.item as Item
    // The screens other than the start screen, each compiled the first time it is shown (and kept):
    // compiled with the gate, they and all they import would hold back the start screen's first frame.
    property var screenComponents: ({})

    function screenFile(file: string): Component {
        if (!screenComponents[file])
            screenComponents[file] = Qt.createComponent(file)
        return screenComponents[file]
    }

    RootGateState {
        id: state

        appState: AppState
        // An update replaces whatever the user was doing: once this frame is out, close every page.
        onClosePagesRequested: Qt.callLater(() => Navigation.popToRoot())
        onNoticeRequested: text => notice.show(text)
    }

    Loader {
        id: loader

        anchors.fill: parent
        focus: true
        sourceComponent: {
            switch (state.screen) {
            case RootRules.Maintenance:
                return maintenanceScreen
            case RootRules.Update:
                return gate.screenFile("UpdateScreen.qml")
            case RootRules.Disclaimer:
                return gate.screenFile("DisclaimerScreen.qml")
            case RootRules.Home:
                return gate.screenFile("HomeScreen.qml")
            case RootRules.SignIn:
                return gate.screenFile("SignInScreen.qml")
            default:
                return startupScreen
            }
        }
    }

    Component {
        id: startupScreen
        StartupScreen { maintenance: false }
    }
    Component {
        id: maintenanceScreen
        StartupScreen { maintenance: true }
    }

    // Over every page: a notice can come while the user is anywhere (a save that failed).
    MessageBar {
        id: notice

        parent: T.Overlay.overlay
        objectName: "rootNotice"
        duration: 8000
    }

    Component.onCompleted: state.start()
}
