import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// A question heading of the correction form: a navy disc with the icon in white, then the text.
RowLayout {
    id: pregunta

    property string icono
    property string texto

    Layout.fillWidth: true
    spacing: 10

    Rectangle {
        implicitWidth: 34
        implicitHeight: 34
        radius: 17
        color: Colores.navy
        Icono {
            anchors.centerIn: parent
            nombre: pregunta.icono
            tamano: 19
            color: "white"
        }
    }
    Texto {
        Layout.fillWidth: true
        text: pregunta.texto
        wrapMode: Text.Wrap
        font.pixelSize: 17 * Tema.escala
        font.weight: Font.ExtraBold
        color: Colores.texto
        encabezado: true
        Accessible.name: text
    }
}
