import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo
import "desplazamiento.js" as Desplazamiento

// The title bar of a page opened over the shell: the way back and the page's title, a heading
// that holds the focus when the page opens. The bar sits outside the page's scrolling area, so
// the keys that scroll it are passed on to it from here.
ToolBar {
    id: barra

    property string titulo
    // The page's scrolling area (a Desplazable or a ListaDesplazable), which the arrows, Page
    // Up/Down, Home and End scroll while the focus is on the bar.
    property Flickable desplazable: null
    signal volver()

    Keys.onPressed: evento => {
        if (desplazable && desplazable.visible && Desplazamiento.tecla(desplazable, evento, desplazable.paso))
            evento.accepted = true
    }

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
