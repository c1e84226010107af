pragma Singleton
import QtQuick
import Vesk.Base

// The one dark look of the app: colours, focus scales, spacing and the settings of fields, scroll bars,
// tooltips, dialogs and message bars. Colours are written alpha first (#AARRGGBB); no other QML file
// writes one out.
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
    readonly property color paragraph: "#FFD8DAE4"
    readonly property color selection: "#66FF9F00"
    readonly property color outline: "#59FFFFFF"
    readonly property color track: "#33FFFFFF"
    readonly property color divider: "#14FFFFFF"
    readonly property color favourite: "#FFFF4D6D"
    readonly property color rating: "#FFFFC107"
    // Black over pictures and video, for text drawn on them.
    readonly property color textOutline: "#CC000000"
    readonly property color scrim: "#99000000"
    readonly property color pictureFade: "#EB000000"

    // Backgrounds of pages
    readonly property color pageTop: "#FF070923"
    readonly property color pageBottom: canvas
    readonly property color backdropVeil: "#F7020309"
    readonly property color backdropVeilEnd: "#A6070923"
    readonly property color backdropFadeStart: "#00020309"

    // Cards, rows and chips
    readonly property color cardFill: "#0DFFFFFF"
    readonly property color cardFillLit: "#1AFFFFFF"
    readonly property color cardBorder: "#0FFFFFFF"
    readonly property color cardShadow: "#99000000"
    readonly property color captionFill: "#8C000000"
    readonly property color chipFill: "#12FFFFFF"
    readonly property color rowFill: "#4D000000"
    readonly property color rowFillLit: "#12FFFFFF"
    readonly property color rowBorder: "#33000000"
    readonly property color backButtonLit: "#337E7E7E"
    readonly property color shadow: "#80000000"
    // The card under the pointer, apart from the focus highlight.
    readonly property color hoverVeil: "#14FFFFFF"
    readonly property color hoverOutline: outline

    // Buttons and tabs: the warm gradient of primary actions, the violet one of the others
    readonly property color warmStart: "#FFFF4B2B"
    readonly property color warmEnd: "#FFFF416C"
    readonly property color warmGlow: "#66FF4B2B"
    readonly property color violetStart: "#FF4A00E0"
    readonly property color violetEnd: "#FF8E2DE2"
    readonly property color violetGlow: "#668E2DE2"

    // Home screen
    readonly property color dateLine: "#FFE6E7EE"
    readonly property color greeting: "#FFD6D8E2"
    readonly property color liveTileTop: "#FF36D29B"
    readonly property color liveTileBottom: "#FF3C56DE"
    readonly property color moviesTileTop: "#FFDB2E54"
    readonly property color moviesTileBottom: "#FFF69D3F"
    readonly property color seriesTileTop: "#FF9C3CB3"
    readonly property color seriesTileBottom: "#FF5396DC"
    readonly property color tileShadow: "#8C000000"
    readonly property color tileVeil: "#59000000"
    readonly property color tileBadgeFill: "#47000000"
    readonly property color tileBadgeBorder: "#40FFFFFF"
    readonly property color smallTileStart: "#F24DB6AC"
    readonly property color smallTileEnd: "#F23696A0"

    // List screens' sidebar
    readonly property color sidebarGlowStart: "#38FFFFFF"
    readonly property color sidebarGlowEnd: "#05FFFFFF"
    readonly property color sidebarEdge: "#38FFFFFF"

    // Player
    readonly property color playerTopShade: "#E0000000"
    readonly property color liveBottomShade: pictureFade
    readonly property color onDemandBottomShade: "#E6000000"
    readonly property color drawerStart: "#F5000000"
    readonly property color drawerEnd: "#D1000000"
    readonly property color errorScrim: "#DB000000"
    readonly property color channelRow: "#FF1E1F22"
    readonly property color channelRowLit: "#FF2B2D33"
    readonly property color controlIcon: "#DDFFFFFF"

    // Type
    readonly property string fontFamily: Ui.fontFamily

    // How much a focus card grows while highlighted, by kind, so that all screens agree
    readonly property real buttonScale: 1.05 // VButton, OutlineButton, text buttons
    readonly property real headIconScale: 1.08 // HeadIcon, the back control of SectionHeader, player icons
    readonly property real bigTileScale: 1.025 // home screen, catalogue tiles
    readonly property real smallTileScale: 1.04 // home screen, favourites / search / settings
    readonly property real itemCardScale: 1.06 // list screens, favourites and search rows
    readonly property real chipScale: 1.04 // season chips, the details' back control
    readonly property real rowScale: 1.01 // settings rows, episode rows
    readonly property real flatScale: 1.0 // category entries, sign-in tabs, channel rows
    readonly property int focusScaleMs: 140 // the grow and the shrink

    // Gaps between the items of a row or a column, smallest to largest
    readonly property real spacingXXS: 2
    readonly property real spacingXS: 4
    readonly property real spacingS: 6
    readonly property real spacingM: 8
    readonly property real spacingL: 10
    readonly property real spacingXL: 12
    readonly property real spacing2XL: 14
    readonly property real spacing3XL: 16
    readonly property real spacing4XL: 18
    readonly property real spacing5XL: 24
    readonly property real spacing6XL: 26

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

    // The progress spinner (its width and height)
    readonly property real spinnerSize: 28

    // Tooltips, dialogs, message bars
    readonly property real tooltipRadius: 8
    readonly property color tooltipFill: surface
    readonly property color dialogFill: surface
    readonly property color messageBarFill: surface
}
