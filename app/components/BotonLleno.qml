import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Asistelo

// The filled main button: full width, at least 50 high, corners of 12. While `ocupado` it
// shows `textoOcupado`, takes no press and tells screen readers that it is busy; it keeps the
// keyboard focus, so the worker who pressed it hears the progress and stays in place.
Boton {
    id: boton

    property bool ocupado: false
    property string textoOcupado
    property string icono
    property real radio: Tema.estilo.radioBoton
    property color colorFondo: Colores.primario

    Layout.fillWidth: true
    implicitHeight: Math.max(Tema.estilo.altoBoton, contentItem.implicitHeight + 16)
    // The background fills the button: the height above is the one drawn.
    topInset: 0
    bottomInset: 0
    bloqueado: ocupado
    radioFoco: radio
    font.pixelSize: 15 * Tema.escala
    font.weight: Font.Bold
    Accessible.name: ocupado ? textoOcupado : text

    contentItem: Item {
        implicitWidth: fila.implicitWidth
        implicitHeight: fila.implicitHeight
        Row {
            id: fila
            anchors.centerIn: parent
            spacing: 8
            IndicadorOcupado {
                objectName: "indicadorOcupado"
                visible: boton.ocupado
                implicitWidth: 22
                implicitHeight: 22
                anchors.verticalCenter: parent.verticalCenter
                Accessible.role: Accessible.Animation
                Accessible.name: boton.textoOcupado
                BusyIndicator {
                    anchors.fill: parent
                    running: parent.visible
                    Material.accent: "white"
                    Accessible.ignored: true
                }
            }
            Icono {
                visible: boton.icono !== "" && !boton.ocupado
                nombre: boton.icono
                tamano: 20
                color: "white"
                anchors.verticalCenter: parent.verticalCenter
            }
            Texto {
                text: boton.ocupado ? boton.textoOcupado : boton.text
                font: boton.font
                color: "white"
                anchors.verticalCenter: parent.verticalCenter
                // The button itself carries the name.
                Accessible.ignored: true
            }
        }
    }

    background: Rectangle {
        implicitHeight: Tema.estilo.altoBoton
        radius: boton.radio
        color: boton.ocupado || boton.enabled ? boton.colorFondo : Qt.rgba(0.6, 0.6, 0.6, 0.35)
        opacity: boton.ocupado ? 0.75 : (boton.down ? 0.85 : 1)
    }
}
