import QtQuick
import Asistelo

// A card of the theme: its surface, radius 16 and a one-pixel border; the content sits 16 in.
Rectangle {
    default property alias contenido: interior.data
    property real relleno: 16

    implicitHeight: interior.childrenRect.height + 2 * relleno
    radius: Tema.estilo.radioTarjeta
    color: Colores.tarjeta
    border.width: 1
    border.color: Colores.bordeTarjeta

    Item {
        id: interior
        anchors.fill: parent
        anchors.margins: parent.relleno
    }
}
