import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Asistelo

// The filled main button: full width, at least 50 high, corners of 12. While `ocupado`
// it shows `textoOcupado` and takes no clicks.
Button {
    id: boton

    property bool ocupado: false
    property string textoOcupado
    property string icono
    property real radio: Tema.estilo.radioBoton

    Layout.fillWidth: true
    implicitHeight: Math.max(Tema.estilo.altoBoton, contentItem.implicitHeight + 16)
    // The background fills the button: the height above is the one drawn.
    topInset: 0
    bottomInset: 0
    enabled: !ocupado
    font.pixelSize: 15 * Tema.escala
    font.weight: Font.Bold

    contentItem: Item {
        implicitWidth: fila.implicitWidth
        implicitHeight: fila.implicitHeight
        Row {
            id: fila
            anchors.centerIn: parent
            spacing: 8
            BusyIndicator {
                visible: boton.ocupado
                running: visible
                implicitWidth: 22
                implicitHeight: 22
                Material.accent: "white"
                anchors.verticalCenter: parent.verticalCenter
            }
            Icono {
                visible: boton.icono !== "" && !boton.ocupado
                nombre: boton.icono
                tamano: 20
                color: "white"
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: boton.ocupado ? boton.textoOcupado : boton.text
                font: boton.font
                color: "white"
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    background: Rectangle {
        implicitHeight: Tema.estilo.altoBoton
        radius: boton.radio
        color: boton.ocupado || boton.enabled ? Colores.primario : Qt.rgba(0.6, 0.6, 0.6, 0.35)
        opacity: boton.ocupado ? 0.75 : (boton.down ? 0.85 : 1)
    }
}
