import QtQuick
import Vesk.Base

// Two buttons, the first asking for the focus.
BackKey {
    VButton { objectName: "one"; label: "One"; autofocus: true; onTap: {} }
    VButton { objectName: "two"; y: 100; label: "Two"; onTap: {} }
}
