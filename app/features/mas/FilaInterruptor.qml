import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// A card of the menu with an icon, a label and a switch. The switch follows `activo` however it
// changes; a press asks for the other value through `alternar`. Screen readers know it as a
// switch named by the label, with its state.
Rectangle {
    id: fila

    // The switch's objectName, by which the views' tests find it.
    property string nombre
    property string icono
    property string text
    property bool activo: false
    signal alternar()

    Layout.fillWidth: true
    implicitHeight: Math.max(64, contenido.implicitHeight + 20)
    radius: Tema.estilo.radioTarjeta
    color: Colores.tarjeta
    border.width: 1
    border.color: Colores.bordeTarjeta

    RowLayout {
        id: contenido
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 18
        anchors.rightMargin: 8
        spacing: 16
        Icono {
            nombre: fila.icono
            tamano: 24
            color: Colores.icono
        }
        Texto {
            Layout.fillWidth: true
            text: fila.text
            wrapMode: Text.Wrap
            font.pixelSize: 15 * Tema.escala
            font.weight: Font.Bold
            color: Colores.texto
        }
        Switch {
            id: interruptor
            objectName: fila.nombre
            checkable: false
            checked: fila.activo
            Accessible.name: fila.text
            Accessible.checkable: true
            Accessible.checked: fila.activo
            Accessible.onPressAction: interruptor.clicked()
            Keys.onReturnPressed: interruptor.clicked()
            Keys.onEnterPressed: interruptor.clicked()
            onClicked: fila.alternar()
            // Its label is the text beside it: the content only keeps room for the indicator.
            contentItem: Item {
                implicitWidth: interruptor.indicator.implicitWidth
                implicitHeight: interruptor.indicator.implicitHeight
            }
            // Drawn here: the style's pale knob vanishes on a white card.
            indicator: Rectangle {
                implicitWidth: 46
                implicitHeight: 26
                x: interruptor.leftPadding
                y: (interruptor.height - height) / 2
                radius: height / 2
                color: interruptor.checked ? Colores.primario : Colores.bordeCampo
                Behavior on color { ColorAnimation { duration: 120 } }
                Rectangle {
                    width: 20
                    height: 20
                    radius: 10
                    y: 3
                    x: interruptor.checked ? parent.width - width - 3 : 3
                    color: "white"
                    border.width: interruptor.checked ? 0 : 1
                    border.color: Qt.rgba(0, 0, 0, 0.15)
                    Behavior on x { NumberAnimation { duration: 120 } }
                }
            }
            AnilloFoco {
                radio: 16
            }
        }
    }
}
