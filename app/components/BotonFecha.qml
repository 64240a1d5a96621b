import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// An outlined button that shows a chosen date ("Desde 05/03/2025") and opens its picker.
Boton {
    id: boton

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    flat: true
    implicitHeight: 48
    topInset: 0
    bottomInset: 0
    radioFoco: 12
    font.capitalization: Font.MixedCase
    font.weight: Font.DemiBold

    contentItem: RowLayout {
        spacing: 6
        Icono {
            nombre: "event"
            tamano: 18
            color: Colores.icono
        }
        Texto {
            Layout.fillWidth: true
            text: boton.text
            font: boton.font
            elide: Text.ElideRight
            color: Colores.texto
            Accessible.ignored: true
        }
    }
    background: Rectangle {
        radius: 12
        color: boton.down ? Colores.navIndicador : "transparent"
        border.width: 1
        border.color: Colores.bordeCampo
    }
}
