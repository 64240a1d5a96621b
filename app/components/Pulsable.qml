import QtQuick
import QtQuick.Controls
import Asistelo

// A tappable surface of the signed-in screens (menu entries, notice cards): the app's button
// (named by its text, Tab, Space/Enter, press action, focus ring) without the button's own
// look, which each use draws.
Boton {
    property real radio: 0

    flat: true
    hoverEnabled: true
    padding: 0
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    radioFoco: radio
    font.capitalization: Font.MixedCase
}
