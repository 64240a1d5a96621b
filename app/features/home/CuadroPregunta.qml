import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Asistelo

// A yes/no question over the page: an optional icon, the title, the text and two buttons
// (shown through DialogoPregunta).
// Escape or a tap outside dismisses it, which answers no. The answer is given once the dialog
// has closed, so whatever it starts (a page over the shell) gets the focus.
Dialog {
    id: dialogo

    property string icono
    property string titulo
    property string texto
    property string textoNo
    property string textoSi
    property color colorSi: Colores.primario
    property bool si: false

    signal respondida(bool si)

    function responder(respuesta) {
        si = respuesta
        close()
    }

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? Tema.anchoContenido(parent.width) - 48 : 360, 420)
    padding: 24
    // The title is the body's own text; the toolkit's empty header label would read markup.
    header: null
    bottomPadding: 12
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
    background: Rectangle {
        radius: 24
        color: Colores.tarjeta
    }

    // The focus is placed before the coming-in, so a key pressed meanwhile is not undone.
    onAboutToShow: {
        si = false
        botonNo.focus = true
    }
    onClosed: respondida(si)

    contentItem: ColumnLayout {
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: dialogo.titulo
        Accessible.description: dialogo.texto

        CuadroIcono {
            Layout.alignment: Qt.AlignHCenter
            visible: dialogo.icono !== ""
            implicitWidth: 56
            radius: width / 2
            color: Qt.rgba(1, 0x79 / 255, 0, 0.14)
            icono: dialogo.icono
            tamanoIcono: 28
            colorIcono: Colores.primario
        }
        Texto {
            objectName: dialogo.objectName + "Titulo"
            Layout.fillWidth: true
            horizontalAlignment: dialogo.icono !== "" ? Text.AlignHCenter : Text.AlignLeft
            wrapMode: Text.Wrap
            text: dialogo.titulo
            font.pixelSize: 19 * Tema.escala
            font.weight: Font.Bold
            color: Colores.texto
        }
        Texto {
            objectName: dialogo.objectName + "Texto"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: dialogo.texto
            color: Colores.textoSecundario
            lineHeight: 1.15
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 4
            spacing: 4
            BotonTexto {
                id: botonNo
                objectName: dialogo.objectName + "No"
                text: dialogo.textoNo
                // The focus is given, not brought by Tab: ringed from the first frame all the same.
                anilloConFoco: true
                onClicked: dialogo.responder(false)
            }
            BotonTexto {
                objectName: dialogo.objectName + "Si"
                text: dialogo.textoSi
                Material.foreground: dialogo.colorSi
                onClicked: dialogo.responder(true)
            }
        }
    }
}
