import QtQuick
import Asistelo

// The product's mark: a white clock in a rounded square of brand orange, with a small green
// check badge on its corner.
CuadroIcono {
    id: marca
    implicitWidth: 56
    radius: width * 0.28
    icono: "access_time"
    tamanoIcono: width * 0.6

    Rectangle {
        width: marca.width * 0.36
        height: width
        radius: width / 2
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: -width * 0.15
        color: "#16A34A"
        border.width: 2
        border.color: "white"
        Icono {
            anchors.centerIn: parent
            nombre: "check"
            tamano: parent.width * 0.7
            color: "white"
        }
    }
}
