import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// A tappable field box: the icon, the label in small type over the value, and a chevron; a tap
// anywhere on it runs its action (a picker). Named for screen readers as "label: value".
Pulsable {
    id: campo

    property string icono
    property string etiqueta
    property string valor

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    radio: 14
    text: etiqueta + ": " + valor
    implicitHeight: fila.implicitHeight + 24

    background: Rectangle {
        radius: campo.radio
        color: campo.down ? Colores.navIndicador : "transparent"
        border.width: 1
        border.color: Tema.oscuro ? Colores.bordeTarjeta : Colores.bordeCampo
    }
    contentItem: Item {
        RowLayout {
            id: fila
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            spacing: 8
            Icono {
                nombre: campo.icono
                tamano: 30
                color: Tema.oscuro ? Colores.icono : Colores.navy
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Texto {
                    text: campo.etiqueta
                    font.pixelSize: 12 * Tema.escala
                    color: Colores.textoSecundario
                    Accessible.ignored: true
                }
                Texto {
                    objectName: "valor"
                    Layout.fillWidth: true
                    text: campo.valor
                    elide: Text.ElideRight
                    font.pixelSize: 18 * Tema.escala
                    font.weight: Font.ExtraBold
                    color: Colores.texto
                    Accessible.ignored: true
                }
            }
            Icono {
                nombre: "expand_more"
                tamano: 22
                color: Colores.textoSecundario
            }
        }
    }
}
