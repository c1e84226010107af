import QtQuick
import Vesk.Base
import Vesk.Player

// Cards as on a list screen: the middle one opens the player on the items the page is given, the one
// below it counts its taps.
BackKey {
    id: page

    property var items
    property int taps: 0

    FocusCard { objectName: "first"; x: 100; y: 100; width: 200; height: 100; focusScale: 1.0; autofocus: true; onTap: {} }
    FocusCard { objectName: "opener"; x: 400; y: 100; width: 200; height: 100; focusScale: 1.0; onTap: Player.open(page.items, 0) }
    FocusCard { objectName: "below"; x: 400; y: 300; width: 200; height: 100; focusScale: 1.0; onTap: page.taps++ }
}
