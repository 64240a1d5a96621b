import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The keypad of the PIN pad: 1 to 9, then "Cancelar" (or an empty place of the same size,
// so "0" stays centred), "0" and backspace. The keys take no keyboard focus (Space never
// repeats a key; the page takes the digits typed), and screen readers press them, named by
// their digit, with the accessibility press action.
GridLayout {
    id: teclado
    required property PinPageState estado
    property bool conCancelar: false

    signal cancelar()

    columns: 3
    rowSpacing: 6
    columnSpacing: 14

    component Tecla: Boton {
        flat: true
        focusPolicy: Qt.NoFocus
        implicitWidth: 84
        implicitHeight: 72
        Layout.preferredWidth: 84
        Layout.preferredHeight: 72
        topInset: 0
        bottomInset: 0
        leftInset: 0
        rightInset: 0
        padding: 0
        font.capitalization: Font.MixedCase
        background: Rectangle {
            radius: height / 2
            color: parent.down ? Qt.rgba(1, 0x79 / 255, 0, 0.18)
                 : parent.hovered ? Qt.rgba(1, 0x79 / 255, 0, 0.08) : "transparent"
        }
    }

    component TeclaDigito: Tecla {
        required property int digito
        objectName: "tecla" + digito
        text: digito
        contentItem: Texto {
            text: parent.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 30 * Tema.escala
            font.weight: Font.Bold
            color: Colores.texto
            Accessible.ignored: true
        }
        onClicked: teclado.estado.digito(digito)
    }

    Repeater {
        model: 9
        TeclaDigito {
            required property int index
            digito: index + 1
        }
    }
    // Without a way back the place stays empty, so "0" keeps the middle.
    Item {
        Layout.preferredWidth: 84
        Layout.preferredHeight: 72
        Tecla {
            objectName: "cancelar"
            anchors.fill: parent
            visible: teclado.conCancelar
            text: "Cancelar"
            contentItem: Texto {
                text: parent.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 15 * Tema.escala
                font.weight: Font.DemiBold
                color: Colores.texto
                Accessible.ignored: true
            }
            onClicked: teclado.cancelar()
        }
    }
    TeclaDigito { digito: 0 }
    Tecla {
        objectName: "borrar"
        text: "Borrar"
        contentItem: Icono {
            nombre: "backspace"
            tamano: 28
            color: Colores.texto
        }
        onClicked: teclado.estado.borrar()
    }
}
