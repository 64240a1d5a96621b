import QtQuick
import QtQuick.Controls
import Asistelo

// The status pill of a request: its label in the status colour on the same colour, faint.
Rectangle {
    id: pildora

    property string texto
    property color tinta

    implicitWidth: etiqueta.implicitWidth + 20
    implicitHeight: etiqueta.implicitHeight + 6
    radius: height / 2
    color: Qt.rgba(tinta.r, tinta.g, tinta.b, 0.14)

    Texto {
        id: etiqueta
        anchors.centerIn: parent
        text: pildora.texto
        font.pixelSize: 12 * Tema.escala
        font.weight: Font.Bold
        color: pildora.tinta
        Accessible.ignored: true
    }
}
