import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The support sheet: who to ask at the company, and the buttons to call, chat or write. It
// stays open after a button is used.
Popup {
    id: hoja
    objectName: "hojaSoporte"

    required property InicioPageState estado

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    parent: Overlay.overlay
    width: parent ? Tema.anchoContenido(parent.width) : 360
    x: parent ? (parent.width - width) / 2 : 0
    height: Math.min(implicitHeight, parent ? parent.height * 0.9 : implicitHeight)
    y: parent ? parent.height - height : 0
    topPadding: 24
    bottomPadding: 28
    leftPadding: 24
    rightPadding: 24
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
    background: Rectangle {
        color: Colores.tarjeta
        radius: 28
        // Square lower corners: the sheet sits on the window's edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120 }
    }

    // Before the coming-in, so a key pressed meanwhile is not undone.
    onAboutToShow: titulo.focus = true

    contentItem: ColumnLayout {
        id: columna
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: titulo.text

        Texto {
            id: titulo
            objectName: "tituloSoporte"
            Layout.fillWidth: true
            text: "Soporte de tu empresa"
            font.pixelSize: 19 * Tema.escala
            font.weight: Font.Black
            color: Colores.texto
            activeFocusOnTab: true
            encabezado: true
            Accessible.name: text
        }
        Texto {
            objectName: "textoSoporte"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: hoja.estado.soporteTexto
            color: Colores.textoSecundario
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Texto {
            objectName: "sinContacto"
            Layout.fillWidth: true
            visible: hoja.estado.telefono === "" && hoja.estado.correo === ""
            wrapMode: Text.Wrap
            text: "Tu empresa aún no tiene un teléfono ni un correo de contacto registrados. Pregunta directamente en Recursos Humanos."
            color: Colores.texto
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        BotonContorno {
            objectName: "llamar"
            Layout.fillWidth: true
            visible: hoja.estado.telefono !== ""
            icono: "phone"
            text: "Llamar a tu empresa"
            onClicked: hoja.estado.llamar()
        }
        BotonContorno {
            objectName: "whatsapp"
            Layout.fillWidth: true
            visible: hoja.estado.telefono !== ""
            icono: "chat"
            text: "Escribir por WhatsApp"
            onClicked: hoja.estado.escribirChat()
        }
        BotonContorno {
            objectName: "correo"
            Layout.fillWidth: true
            visible: hoja.estado.correo !== ""
            icono: "mail"
            text: hoja.estado.correo
            Accessible.description: "Escribir un correo"
            onClicked: hoja.estado.escribirCorreo()
        }
    }
}
