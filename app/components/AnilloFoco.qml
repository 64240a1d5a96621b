import QtQuick
import Asistelo

// The keyboard focus ring, a little outside its control, in a colour that stands out on the
// page, the card and the main button alike. Shown only when the keyboard brought the focus.
Rectangle {
    property real radio: 12

    objectName: "anilloFoco"
    anchors.fill: parent
    anchors.margins: -4
    z: 10
    radius: radio + 4
    color: "transparent"
    border.width: 2
    border.color: Colores.icono
    visible: parent.visualFocus
}
