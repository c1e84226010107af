import QtQuick
import Vesk.Base

// A page with nothing on it but its own focus point.
BackKey {}
