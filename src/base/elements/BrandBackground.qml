import QtQuick
import Vesk.Base

// The background of the start and update screens: a faint blue glow from above the top-left part of
// the area, fading into the page colour.
BrandGlow {
    color: Theme.pageBackground
}
