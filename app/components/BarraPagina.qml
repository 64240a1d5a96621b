import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The title bar of a page opened over the shell: the way back and the page's title, a heading
// that holds the focus when the page opens.
ToolBar {
    id: barra

    property string titulo
    signal volver()

    // A page just opened starts at its title, so a screen reader says where the worker is.
    function enfocar() {
        titulo.forceActiveFocus()
    }

    Material.background: Tema.estilo.barra
    Material.foreground: Tema.estilo.barraTexto
    Material.elevation: 0
    implicitHeight: 56

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        spacing: 4
        BotonIcono {
            objectName: "volver"
            text: "Volver"
            icono: "arrow_back"
            colorIcono: "white"
            focusPolicy: Qt.StrongFocus
            onClicked: barra.volver()
        }
        Texto {
            id: titulo
            objectName: "tituloPagina"
            Layout.fillWidth: true
            text: barra.titulo
            elide: Text.ElideRight
            font.pixelSize: 19 * Tema.escala
            font.weight: Font.Bold
            color: "white"
            encabezado: true
            Accessible.name: text
        }
    }
}
