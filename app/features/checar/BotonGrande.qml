import QtQuick
import QtQuick.Controls
import Asistelo

// The big action button of the day card: full width, 66 high and fully rounded, a 28-pixel icon
// before a large heavy label, filled with `color`. While `ocupado` it reads "Registrando…",
// takes no press and keeps the keyboard focus, so the worker who pressed it hears the progress.
// Apart from BotonLleno on purpose: it keeps the action's own colour (faded) when it takes no
// press, since the colour tells entry from exit, and a running clock action shows no spinner.
Boton {
    id: boton

    property string icono
    property color color
    property bool ocupado: false

    implicitHeight: 66
    topInset: 0
    bottomInset: 0
    radioFoco: 33
    bloqueado: ocupado
    font.pixelSize: 19 * Tema.escala
    font.weight: Font.Black
    Accessible.name: ocupado ? "Registrando…" : text

    contentItem: Item {
        implicitWidth: fila.implicitWidth
        implicitHeight: fila.implicitHeight
        Row {
            id: fila
            anchors.centerIn: parent
            spacing: 10
            Icono {
                objectName: "icono"
                anchors.verticalCenter: parent.verticalCenter
                nombre: boton.icono
                tamano: 28
                color: "white"
            }
            Texto {
                objectName: "etiqueta"
                anchors.verticalCenter: parent.verticalCenter
                text: boton.ocupado ? "Registrando…" : boton.text
                font: boton.font
                color: "white"
                Accessible.ignored: true
            }
        }
    }

    background: Rectangle {
        objectName: "fondo"
        implicitHeight: 66
        radius: 33
        color: boton.color
        opacity: boton.ocupado || !boton.enabled ? 0.55 : (boton.down ? 0.85 : 1)
    }
}
