import QtQuick
import "iconos.js" as Iconos

// One glyph of the bundled icon font, by name.
Text {
    property string nombre
    property real tamano: 24

    text: Iconos.glifo(nombre)
    font.family: "Asistelo Iconos"
    textFormat: Text.PlainText
    font.pixelSize: tamano
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
