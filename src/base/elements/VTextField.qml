import QtQuick
import QtQuick.Controls.Basic
import Vesk.Base

// The app's text field: a filled pill with a floating label at the start that moves up once the field
// has the focus or holds text, a faint outline, and the orange focus ring while focused.
TextField {
    id: field

    property string label

    readonly property bool floated: activeFocus || text.length > 0

    implicitHeight: 62
    leftPadding: Theme.fieldPaddingH
    rightPadding: Theme.fieldPaddingH
    topPadding: label !== "" ? Theme.fieldPaddingV + 8 : Theme.fieldPaddingV
    bottomPadding: label !== "" ? Theme.fieldPaddingV - 8 : Theme.fieldPaddingV
    color: Theme.text
    selectionColor: Theme.selection
    selectedTextColor: "white"
    placeholderTextColor: Theme.fieldHint
    font.family: Theme.fontFamily
    font.pixelSize: 16
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true

    background: Rectangle {
        radius: Theme.fieldRadius
        color: Theme.fieldFill
        border.width: field.activeFocus ? Theme.fieldFocusBorderWidth : Theme.fieldBorderWidth
        border.color: field.activeFocus ? Theme.focusRing : Theme.fieldBorder

        VText {
            visible: field.label !== ""
            x: Theme.fieldPaddingH
            y: field.floated ? 9 : (parent.height - height) / 2
            text: field.label
            size: field.floated ? 12 : 16
            color: field.activeFocus ? Theme.focusRing : Theme.fieldHint

            Behavior on y {
                NumberAnimation { duration: 120; easing.type: Easing.OutCubic }
            }
        }
    }
}
