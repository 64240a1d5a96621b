import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The PIN options sheet from the bottom: create or change the PIN, and with a PIN set, remove
// it. Escape or a tap outside closes it without a choice. The choice is given once the sheet
// has closed, so the PIN pad it opens gets the focus.
Popup {
    id: hoja
    objectName: "opcionesPin"

    required property MasState estado
    // "principal", "quitar" or "" (closed without a choice).
    property string eleccion

    function elegir(opcion) {
        eleccion = opcion
        close()
    }

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    parent: Overlay.overlay
    width: parent ? Tema.anchoContenido(parent.width) : 360
    x: parent ? (parent.width - width) / 2 : 0
    // Bound, or the first opening's height stays when the entries change.
    height: implicitHeight
    y: parent ? parent.height - height : 0
    topPadding: 10
    bottomPadding: 24
    leftPadding: 8
    rightPadding: 8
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

    // The focus is placed before the coming-in, so a key pressed meanwhile is not undone.
    onAboutToShow: {
        eleccion = ""
        principal.focus = true
    }
    onClosed: {
        if (eleccion === "principal")
            estado.elegirPinPrincipal()
        else if (eleccion === "quitar")
            estado.elegirQuitarPin()
        else
            estado.cerrarOpcionesPin()
    }

    // A positioner, not a layout: its height follows the entries shown at once.
    contentItem: Column {
        spacing: 4
        Accessible.role: Accessible.Dialog
        Accessible.name: "PIN de acceso"

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36
            height: 4
            radius: 2
            color: Colores.bordeTarjeta
        }
        EntradaMenu {
            id: principal
            objectName: "pinPrincipal"
            width: parent.width
            tarjeta: false
            chevron: false
            icono: "pin"
            text: hoja.estado.hojaTitulo
            subtitulo: "4 dígitos, solo se guarda en este teléfono"
            onClicked: hoja.elegir("principal")
        }
        EntradaMenu {
            objectName: "quitarPin"
            width: parent.width
            visible: hoja.estado.hojaConPin
            tarjeta: false
            chevron: false
            icono: "lock_open"
            colorIcono: Colores.error
            text: "Quitar el PIN"
            onClicked: hoja.elegir("quitar")
        }
    }
}
