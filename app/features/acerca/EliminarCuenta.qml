import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Asistelo

// The account-deletion dialog, built for one opening and destroyed when it closes, so each
// opening starts empty and the password goes with it. A tap outside never closes it; while the
// request runs neither button nor Escape does, so its outcome always reaches it.
Dialog {
    id: dialogo
    objectName: "dialogoEliminar"

    property bool confirmada: false

    // Closed after the service deleted the account.
    signal eliminada()

    modal: true
    focus: true
    closePolicy: estadoEliminar.ocupado ? Popup.NoAutoClose : Popup.CloseOnEscape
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
    onAboutToShow: campo.focus = true
    onClosed: {
        if (confirmada)
            eliminada()
        destroy()
    }

    EliminarCuentaState {
        id: estadoEliminar
        onEliminada: {
            dialogo.confirmada = true
            dialogo.close()
        }
    }

    contentItem: ColumnLayout {
        spacing: 14
        // Escape never reaches the page behind, which would close with the dialog; while the
        // request runs it does nothing at all.
        Keys.onEscapePressed: event => {
            event.accepted = true
            if (!estadoEliminar.ocupado)
                dialogo.close()
        }
        Accessible.role: Accessible.Dialog
        Accessible.name: "Eliminar mi cuenta"

        Texto {
            Layout.fillWidth: true
            text: "Eliminar mi cuenta"
            wrapMode: Text.Wrap
            font.pixelSize: 19 * Tema.escala
            font.weight: Font.Bold
            color: Colores.texto
            encabezado: true
            Accessible.name: text
        }
        Texto {
            objectName: "avisoEliminar"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Se eliminará tu acceso a esta app y se cerrará tu sesión. No podrás volver a entrar hasta que tu empresa te dé acceso de nuevo."
            color: Colores.texto
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Texto {
            objectName: "registrosEliminar"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Tus registros de asistencia (entradas, salidas, permisos) no se borran: son registros laborales de tu empresa y la ley le exige conservarlos."
            font.weight: Font.DemiBold
            color: Colores.texto
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        CampoTexto {
            id: campo
            objectName: "passwordEliminar"
            Layout.topMargin: 6
            etiqueta: "Escribe tu contraseña para confirmar"
            conOjo: true
            nombreOjo: "verPasswordEliminar"
            textoOjo: estadoEliminar.ayudaOjo
            ayudaOjo: true
            mostrar: estadoEliminar.mostrar
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            onTextChanged: estadoEliminar.password = text
            onAlternarOjo: estadoEliminar.alternarMostrar()
            onAccepted: estadoEliminar.eliminar()
        }
        // Announced as it appears, the same refusal again included.
        Anuncio {
            id: error
            objectName: "errorEliminar"
            Layout.fillWidth: true
            color: Colores.error
            etiqueta.horizontalAlignment: Text.AlignLeft
            Connections {
                target: estadoEliminar
                function onErrorChanged() { error.mostrar(estadoEliminar.error) }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 4
            spacing: 8
            BotonTexto {
                objectName: "cancelarEliminar"
                text: "Cancelar"
                enabled: !estadoEliminar.ocupado
                onClicked: dialogo.close()
            }
            BotonLleno {
                objectName: "confirmarEliminar"
                Layout.fillWidth: false
                leftPadding: 20
                rightPadding: 20
                text: "Eliminar cuenta"
                textoOcupado: "Eliminando…"
                ocupado: estadoEliminar.ocupado
                colorFondo: Colores.error
                onClicked: estadoEliminar.eliminar()
            }
        }
    }
}
