pragma Singleton
import QtQuick
import Vesk.Base

// The one dark look of the app: colours, text sizes and the settings of fields, scroll bars, tooltips,
// dialogs and message bars. Colours are written alpha first (#AARRGGBB).
QtObject {
    // Roles
    readonly property color primary: "#FFE62E2F"
    readonly property color secondary: "#FFFF9F00"
    readonly property color surface: "#FF1D262D"
    readonly property color text: "#FFF1F1F4"
    readonly property color error: "#FFFB7185"
    readonly property color pageBackground: "#FF05061A"
    readonly property color canvas: "#FF020309"

    // Shared tones
    readonly property color grey: "#FFA7A9B8"
    readonly property color body: "#FFDFE1EA"
    readonly property color translucentFill: "#17FFFFFF"
    readonly property color hairline: "#24FFFFFF"
    readonly property color highlightFill: "#4D7E7E7E"
    readonly property color focusRing: secondary

    // Type
    readonly property string fontFamily: Ui.fontFamily

    // Text fields
    readonly property color fieldFill: "#12FFFFFF"
    readonly property color fieldHint: "#66FFFFFF"
    readonly property color fieldBorder: "#24FFFFFF"
    readonly property real fieldBorderWidth: 1.5
    readonly property real fieldFocusBorderWidth: 2
    readonly property real fieldRadius: 40
    readonly property real fieldPaddingH: 22
    readonly property real fieldPaddingV: 18

    // Scroll bars
    readonly property real scrollBarThickness: 6
    readonly property real scrollBarRadius: 6
    readonly property color scrollBarThumb: Qt.rgba(1, 1, 1, 0.18)

    // Tooltips, dialogs, message bars
    readonly property real tooltipRadius: 8
    readonly property color tooltipFill: surface
    readonly property color dialogFill: surface
    readonly property color messageBarFill: surface
}
