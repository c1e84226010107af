import QtQuick
import QtQuick.Layouts
import Vesk.Base

// The preview's page: opens the player on the live channels or on a movie. A focus scope, so the button
// that opened the player has the focus again when the player closes.
FocusScope {
    id: page

    required property QtObject preview

    focus: true

    PageBackground {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 18

        VText {
            Layout.alignment: Qt.AlignHCenter
            text: "Player preview"
            size: 26
            font.weight: Font.Bold
        }
        VButton {
            Layout.alignment: Qt.AlignHCenter
            label: page.preview.liveLabel
            icon: "tv"
            primary: true
            autofocus: true
            onTap: page.preview.openLive(0)
        }
        VButton {
            Layout.alignment: Qt.AlignHCenter
            label: page.preview.movieLabel
            icon: "movie"
            onTap: page.preview.openMovie()
        }
    }
}
