import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Asistelo

// A flat text button in the primary colour, like the secondary actions under a main button.
Boton {
    id: boton

    Layout.alignment: Qt.AlignHCenter
    flat: true
    font.weight: Font.DemiBold
    font.capitalization: Font.MixedCase
    Material.foreground: Colores.primario
    background: FondoPlano {
        boton: boton
    }
}
