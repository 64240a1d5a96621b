import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// One entry of the more menu on a card of its own: the leading icon, the title, an optional
// subtitle and, for entries that open something, a chevron. Also the entries of the PIN sheet
// (without the card).
Pulsable {
    id: entrada

    property string icono
    property color colorIcono: Colores.icono
    property color colorTitulo: Colores.texto
    property string subtitulo
    property bool chevron: true
    property bool tarjeta: true

    Layout.fillWidth: true
    implicitHeight: Math.max(64, fila.implicitHeight + 28)
    radio: Tema.estilo.radioTarjeta
    Accessible.description: subtitulo
    opacity: enabled ? 1 : 0.45

    background: Rectangle {
        radius: entrada.radio
        color: entrada.down ? Colores.navIndicador : entrada.tarjeta ? Colores.tarjeta : "transparent"
        border.width: entrada.tarjeta ? 1 : 0
        border.color: Colores.bordeTarjeta
    }

    contentItem: Item {
        RowLayout {
            id: fila
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 18
            anchors.rightMargin: 12
            spacing: 16

            Icono {
                nombre: entrada.icono
                tamano: 24
                color: entrada.colorIcono
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "titulo"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: entrada.text
                    font.pixelSize: 15 * Tema.escala
                    font.weight: Font.Bold
                    color: entrada.colorTitulo
                }
                Label {
                    objectName: "subtitulo"
                    Layout.fillWidth: true
                    visible: entrada.subtitulo !== ""
                    wrapMode: Text.Wrap
                    text: entrada.subtitulo
                    font.pixelSize: 13 * Tema.escala
                    color: Colores.textoSecundario
                }
            }
            Icono {
                objectName: "chevron"
                visible: entrada.chevron
                nombre: "chevron_right"
                tamano: 24
                color: Colores.textoSecundario
            }
        }
    }
}
