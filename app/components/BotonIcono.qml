import QtQuick
import QtQuick.Controls
import Asistelo

// A round icon button, named by `text` (what it does, as its tooltip would say): reached with
// Tab, but a click leaves the keyboard focus where it was, so typing goes on in the field.
Boton {
    id: boton

    property string icono
    property color colorIcono: Colores.textoSecundario

    flat: true
    focusPolicy: Qt.TabFocus
    radioFoco: width / 2
    display: AbstractButton.IconOnly
    contentItem: Icono {
        nombre: boton.icono
        tamano: 22
        color: boton.colorIcono
    }
    background: FondoPlano {
        boton: boton
    }
}
