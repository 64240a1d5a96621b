import QtQuick
import QtQuick.Controls
import Asistelo

// The floating notice: navy for information, red for errors; a new one replaces the shown one.
// It follows Tema's notice alone: it fades in when Tema shows one, out when Tema closes it
// (after its time, or at a tap), and lets clicks through to what lies under it once closed.
// Screen readers announce every notice, also one that replaces a shown notice.
Rectangle {
    id: aviso
    objectName: "aviso"

    // The notice last announced, so that only a new one is announced again.
    property int serieAnunciada: 0
    // What must stay uncovered at the bottom of the window.
    property real margenInferior: 0

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.margins: 12
    anchors.bottomMargin: 12 + margenInferior
    height: texto.implicitHeight + 28
    radius: 6
    color: Tema.avisoError ? Colores.error : Colores.avisoInfo
    visible: opacity > 0
    opacity: Tema.avisoVisible ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 150 } }

    Anuncio {
        id: texto
        objectName: "avisoTexto"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 14
        text: Tema.avisoTexto
        color: "white"
        etiqueta.horizontalAlignment: Text.AlignLeft
        etiqueta.font.weight: Font.Normal
    }

    Connections {
        target: Tema
        function onAvisoChanged() {
            if (!Tema.avisoVisible || Tema.avisoSerie === aviso.serieAnunciada)
                return
            aviso.serieAnunciada = Tema.avisoSerie
            // A notice that appears is announced by appearing; one that replaces a shown one
            // is announced anew.
            if (aviso.visible)
                texto.anunciar()
        }
    }

    MouseArea {
        objectName: "avisoToque"
        anchors.fill: parent
        enabled: Tema.avisoVisible
        onClicked: Tema.cerrarAviso()
    }
}
