import QtQuick
import QtQuick.Controls
import Asistelo

Page {
    objectName: "pinPage"
    property int modo: 0
    property bool conCancelar: false
    signal listo()
    signal usarPassword()
    signal cancelar()
    background: Rectangle { color: Colores.fondo }
    Label { anchors.centerIn: parent; text: "Escribe tu PIN"; color: Colores.texto }
}
