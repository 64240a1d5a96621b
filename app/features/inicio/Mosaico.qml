import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// One tile of the dashboard: a round badge with the icon, the title with a chevron and the
// subtitle; the whole card reacts to a tap.
Pulsable {
    id: mosaico

    property string icono
    property string subtitulo
    // Orange by default; another colour tints the badge and the icon.
    property color color: Colores.naranja

    radio: 18
    Accessible.description: subtitulo
    opacity: enabled ? 1 : 0.45
    implicitHeight: columna.implicitHeight + 28

    background: Rectangle {
        radius: mosaico.radio
        color: mosaico.down ? Qt.tint(Colores.tarjeta, Colores.navIndicador) : Colores.tarjeta
        border.width: 1
        border.color: Colores.bordeTarjeta
    }

    contentItem: Item {
        ColumnLayout {
            id: columna
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 14
            spacing: 8

            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: 22
                color: Qt.rgba(mosaico.color.r, mosaico.color.g, mosaico.color.b, 0.14)
                Icono {
                    anchors.centerIn: parent
                    nombre: mosaico.icono
                    tamano: 24
                    color: Qt.colorEqual(mosaico.color, Colores.naranja) ? Colores.icono : mosaico.color
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 2
                Texto {
                    Layout.fillWidth: true
                    text: mosaico.text
                    elide: Text.ElideRight
                    font.pixelSize: 15 * Tema.escala
                    font.weight: Font.Bold
                    color: Colores.texto
                }
                Icono {
                    nombre: "chevron_right"
                    tamano: 20
                    color: Colores.naranja
                }
            }
            Texto {
                Layout.fillWidth: true
                text: mosaico.subtitulo
                wrapMode: Text.Wrap
                font.pixelSize: 12.5 * Tema.escala
                color: Colores.textoSecundario
            }
        }
    }
}
