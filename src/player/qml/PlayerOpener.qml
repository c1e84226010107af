import QtQml
import Vesk.Ui

// How PlayerScreen::open reaches the app's singletons: the AppState, and the navigation stack that
// the new player screen goes on.
QtObject {
    readonly property QtObject appState: AppState

    function push(controller) {
        return Navigation.push(Qt.resolvedUrl("PlayerScreen.qml"), { controller: controller })
    }
}
