import QtQuick
import Asistelo

// A rounded square (or circle) of one colour with an icon in its middle: the product's
// mark, the lock of the PIN pad, the badges of headings.
Rectangle {
    property string icono
    property real tamanoIcono: width / 2
    property color colorIcono: "white"

    implicitWidth: 72
    implicitHeight: implicitWidth
    color: Colores.naranja

    Icono {
        anchors.centerIn: parent
        nombre: parent.icono
        tamano: parent.tamanoIcono
        color: parent.colorIcono
    }
}
