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
    leftPadding: 18
    rightPadding: 12
    topPadding: 12
    bottomPadding: 12
    radio: Tema.estilo.radioTarjeta
    Accessible.description: subtitulo
    opacity: enabled ? 1 : 0.45

    background: Rectangle {
        implicitHeight: 64
        radius: entrada.radio
        color: entrada.down ? Colores.navIndicador : entrada.tarjeta ? Colores.tarjeta : "transparent"
        border.width: entrada.tarjeta ? 1 : 0
        border.color: Colores.bordeTarjeta
    }

    contentItem: RowLayout {
        spacing: 16

        Icono {
            nombre: entrada.icono
            tamano: 24
            color: entrada.colorIcono
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            Texto {
                objectName: "titulo"
                Layout.fillWidth: true
                elide: Text.ElideRight
                text: entrada.text
                font.pixelSize: 15 * Tema.escala
                font.weight: Font.Bold
                color: entrada.colorTitulo
            }
            Texto {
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
