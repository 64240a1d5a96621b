import QtQuick
import Asistelo

// The keyboard focus ring, a little outside its control, in a colour that stands out on the
// page, the card and the main button alike. Shown only when the keyboard brought the focus.
Rectangle {
    property real radio: 12
    // How far outside its control it is drawn; inside (negative) where the control is clipped.
    property real fuera: 4

    objectName: "anilloFoco"
    anchors.fill: parent
    anchors.margins: -fuera
    z: 10
    radius: Math.max(0, radio + fuera)
    color: "transparent"
    border.width: 2
    border.color: Colores.icono
    visible: parent.visualFocus
}
