import QtQuick
import QtQuick.Controls
import Asistelo

// The floating notice: navy for information, red for errors; a new one replaces the shown one.
Rectangle {
    id: aviso
    objectName: "aviso"

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.margins: 12
    height: etiqueta.implicitHeight + 28
    radius: 6
    color: Tema.avisoError ? Colores.error : Colores.avisoInfo
    visible: opacity > 0
    opacity: Tema.avisoVisible ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 150 } }

    Label {
        id: etiqueta
        objectName: "avisoTexto"
        anchors.fill: parent
        anchors.margins: 14
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        color: "white"
        text: Tema.avisoTexto
    }

    // A new notice appears at once rather than fading over the previous one.
    Connections {
        target: Tema
        function onAvisoSerieChanged() { aviso.opacity = 1 }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: Tema.cerrarAviso()
    }
}
