import QtQuick
import Vesk.Base

// The background of every full browsing screen: a vertical gradient from night blue to near black.
Rectangle {
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.pageTop }
        GradientStop { position: 1; color: Theme.pageBottom }
    }
}
