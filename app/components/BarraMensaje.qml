import QtQuick
import QtQuick.Controls
import Asistelo

// The plain snack bar along the bottom of a page: one message for 4 seconds, announced to screen
// readers as it appears. A new message replaces the one shown.
Rectangle {
    id: barra
    objectName: "barraMensaje"

    property string texto

    function mostrar(nuevo) {
        texto = ""
        texto = nuevo
        reloj.restart()
    }

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: etiqueta.implicitHeight + 28
    visible: texto !== ""
    color: Colores.avisoInfo
    Accessible.role: Accessible.Notification
    Accessible.name: texto

    Timer {
        id: reloj
        interval: 4000
        onTriggered: barra.texto = ""
    }

    Texto {
        id: etiqueta
        objectName: "barraMensajeTexto"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 16
        wrapMode: Text.Wrap
        text: barra.texto
        color: "white"
        Accessible.ignored: true
    }
}
