import QtQuick
import QtQuick.Controls
import Asistelo

// A full-width outlined button with an icon before its bold label.
Boton {
    id: boton

    property string icono
    property color color: Colores.texto
    property real alto: 50

    implicitHeight: alto
    topInset: 0
    bottomInset: 0
    radioFoco: 12
    font.pixelSize: 15 * Tema.escala
    font.weight: Font.Bold

    contentItem: Item {
        implicitWidth: fila.implicitWidth
        implicitHeight: fila.implicitHeight
        opacity: boton.enabled ? 1 : 0.45
        Row {
            id: fila
            anchors.centerIn: parent
            spacing: 8
            Icono {
                anchors.verticalCenter: parent.verticalCenter
                visible: boton.icono !== ""
                nombre: boton.icono
                tamano: 22
                color: boton.color
            }
            Texto {
                anchors.verticalCenter: parent.verticalCenter
                text: boton.text
                font: boton.font
                color: boton.color
                Accessible.ignored: true
            }
        }
    }

    background: Rectangle {
        radius: 12
        color: boton.down ? Qt.rgba(boton.color.r, boton.color.g, boton.color.b, 0.08) : "transparent"
        border.width: 1
        border.color: boton.enabled ? Qt.rgba(boton.color.r, boton.color.g, boton.color.b, 0.6) : Colores.bordeTarjeta
    }
}
