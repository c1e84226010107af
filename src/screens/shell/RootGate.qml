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
                return updateScreen
            case RootRules.Disclaimer:
                return disclaimerScreen
            case RootRules.Home:
                return homeScreen
            case RootRules.SignIn:
                return signInScreen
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
    Component {
        id: updateScreen
        UpdateScreen {}
    }
    Component {
        id: disclaimerScreen
        DisclaimerScreen {}
    }
    Component {
        id: homeScreen
        HomeScreen {}
    }
    Component {
        id: signInScreen
        SignInScreen {}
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
