import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// One tab of the requests strip: its icon and label on one line, orange with a 3-point bar under
// the label when selected, navy (white, faint, in the dark theme) otherwise.
Pulsable {
    id: pestana

    property string icono
    property bool elegida: false

    readonly property color tinta: elegida ? Colores.naranja
                                           : Tema.oscuro ? Qt.rgba(1, 1, 1, 0.7) : Colores.navy

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: 50
    rol: Accessible.PageTab
    Accessible.role: Accessible.PageTab
    Accessible.checkable: true
    Accessible.checked: elegida
    Accessible.selected: elegida

    background: Rectangle {
        color: pestana.down ? Colores.navIndicador : "transparent"
    }
    contentItem: Item {
        RowLayout {
            id: fila
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 8)
            spacing: 6
            Icono {
                nombre: pestana.icono
                tamano: 20
                color: pestana.tinta
            }
            Texto {
                id: etiqueta
                Layout.fillWidth: true
                text: pestana.text
                color: pestana.tinta
                font.pixelSize: 14 * Tema.escala
                font.weight: pestana.elegida ? Font.ExtraBold : Font.DemiBold
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 9
                elide: Text.ElideNone
                Accessible.ignored: true

                Rectangle {
                    objectName: "indicador"
                    visible: pestana.elegida
                    anchors.top: parent.bottom
                    anchors.topMargin: 4
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, parent.contentWidth + 8)
                    height: 3
                    radius: 1.5
                    color: Colores.naranja
                }
            }
        }
    }
}
