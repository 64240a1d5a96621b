import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Asistelo

// The password-change dialog, built for one opening and destroyed when it closes, so each
// opening starts empty. While the request runs both buttons are off and nothing dismisses it.
Dialog {
    id: dialogo
    objectName: "dialogoPassword"

    property bool guardada: false

    // Closed with the new password saved.
    signal actualizada()

    modal: true
    focus: true
    closePolicy: estadoPassword.ocupado ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? Tema.anchoContenido(parent.width) - 48 : 360, 440)
    padding: 24
    bottomPadding: 12
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
    background: Rectangle {
        radius: 24
        color: Colores.tarjeta
    }

    // Before the coming-in, so what is typed meanwhile lands in the field.
    onAboutToShow: actual.focus = true
    onClosed: {
        if (guardada)
            actualizada()
        destroy()
    }

    CambioPasswordState {
        id: estadoPassword
        onGuardado: {
            dialogo.guardada = true
            dialogo.close()
        }
    }

    component CampoPassword: CampoTexto {
        Layout.fillWidth: true
        echoMode: estadoPassword.mostrar ? TextInput.Normal : TextInput.Password
    }

    contentItem: ColumnLayout {
        spacing: 16
        Accessible.role: Accessible.Dialog
        Accessible.name: "Cambiar contraseña"

        Texto {
            Layout.fillWidth: true
            text: "Cambiar contraseña"
            wrapMode: Text.Wrap
            font.pixelSize: 19 * Tema.escala
            font.weight: Font.Bold
            color: Colores.texto
            encabezado: true
            Accessible.name: text
        }
        CampoPassword {
            id: actual
            objectName: "passwordActual"
            Layout.topMargin: 6
            etiqueta: "Contraseña actual"
            onTextChanged: estadoPassword.actual = text
        }
        CampoPassword {
            objectName: "passwordNueva"
            etiqueta: "Contraseña nueva (mínimo 8)"
            onTextChanged: estadoPassword.nueva = text
        }
        CampoPassword {
            objectName: "passwordRepite"
            etiqueta: "Repite la contraseña nueva"
            onTextChanged: estadoPassword.repite = text
            onAccepted: estadoPassword.guardar()
        }
        CheckBox {
            id: mostrar
            objectName: "mostrarPasswords"
            Layout.leftMargin: -8
            text: "Mostrar contraseñas"
            Accessible.name: text
            Accessible.onPressAction: mostrar.toggle()
            Accessible.onToggleAction: mostrar.toggle()
            Keys.onReturnPressed: mostrar.toggle()
            Keys.onEnterPressed: mostrar.toggle()
            onCheckedChanged: estadoPassword.mostrar = checked
            contentItem: Texto {
                leftPadding: mostrar.indicator.width + mostrar.spacing
                verticalAlignment: Text.AlignVCenter
                text: mostrar.text
                color: Colores.texto
            }
        }
        // Announced as it appears, the same refusal again included.
        Anuncio {
            id: error
            objectName: "errorPassword"
            Layout.fillWidth: true
            color: Colores.error
            etiqueta.horizontalAlignment: Text.AlignLeft
            Connections {
                target: estadoPassword
                function onErrorChanged() { error.mostrar(estadoPassword.error) }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 4
            BotonTexto {
                objectName: "cancelarPassword"
                text: "Cancelar"
                enabled: !estadoPassword.ocupado
                onClicked: dialogo.close()
            }
            BotonTexto {
                objectName: "guardarPassword"
                text: estadoPassword.ocupado ? "Guardando…" : "Guardar"
                enabled: !estadoPassword.ocupado
                onClicked: estadoPassword.guardar()
            }
        }
    }
}
