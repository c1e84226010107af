import QtQuick

// The background of every full browsing screen: a vertical gradient from night blue to near black.
Rectangle {
    gradient: Gradient {
        GradientStop { position: 0; color: "#FF070923" }
        GradientStop { position: 1; color: "#FF020309" }
    }
}
