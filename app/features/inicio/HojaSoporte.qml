import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The support sheet: who to ask at the company, and the buttons to call, chat or write. It
// stays open after a button is used.
Drawer {
    id: hoja
    objectName: "hojaSoporte"

    required property InicioPageState estado

    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: Math.min(columna.implicitHeight + 48, parent ? parent.height * 0.9 : 600)
    modal: true
    interactive: opened
    Material.background: Colores.tarjeta

    onOpened: titulo.forceActiveFocus()

    ColumnLayout {
        id: columna
        x: (parent.width - width) / 2
        y: 24
        width: Math.min(hoja.width - 48, 520)
        spacing: 12

        Label {
            id: titulo
            objectName: "tituloSoporte"
            Layout.fillWidth: true
            text: "Soporte de tu empresa"
            font.pixelSize: 19 * Tema.escala
            font.weight: Font.Black
            color: Colores.texto
            activeFocusOnTab: true
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Label {
            objectName: "textoSoporte"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: hoja.estado.soporteTexto
            color: Colores.textoSecundario
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Label {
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
