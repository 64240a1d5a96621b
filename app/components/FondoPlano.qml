import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Asistelo

// The background of a flat button: a tint while it is pressed or under the pointer; the keyboard
// focus has its ring. Drawn without an effect: the software renderer (a computer without a GPU)
// puts the toolkit's focus highlight in the window's top-left corner.
Rectangle {
    required property Boton boton

    implicitWidth: 64
    implicitHeight: Material.buttonHeight
    radius: Math.min(boton.radioFoco, height / 2)
    color: boton.down ? Colores.navIndicador : boton.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.1) : "transparent"
}
