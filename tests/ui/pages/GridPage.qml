import QtQuick
import Vesk.Base

// Two cards on a row, a wide one below them and a text field below that. Each card counts its taps and,
// when the page is given one, opens another page.
BackKey {
    id: page

    property url opens
    property int taps: 0

    function tapped() {
        taps++
        if (opens.toString() !== "")
            Navigation.push(opens)
    }

    FocusCard { objectName: "a"; x: 100; y: 100; width: 200; height: 100; focusScale: 1.06; autofocus: true; onTap: page.tapped() }
    FocusCard { objectName: "b"; x: 400; y: 100; width: 200; height: 100; focusScale: 1.06; onTap: page.tapped() }
    FocusCard { objectName: "wide"; x: 100; y: 300; width: 400; height: 100; focusScale: 1.0; onTap: page.tapped() }
    VTextField { objectName: "field"; x: 100; y: 500; width: 500 }
}
