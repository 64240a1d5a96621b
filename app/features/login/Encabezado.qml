import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The head of each sign-in step: a round icon badge, the headline and the subtitle, centred.
ColumnLayout {
    property string icono
    property string titulo
    property string subtitulo

    Layout.fillWidth: true
    spacing: 6

    CuadroIcono {
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: 6
        implicitWidth: 56
        radius: width / 2
        color: Qt.rgba(1, 0x79 / 255, 0, 0.14)
        icono: parent.icono
        tamanoIcono: 28
        colorIcono: Colores.primario
    }
    Texto {
        objectName: "titulo"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: parent.titulo
        font.pixelSize: 20 * Tema.escala
        font.weight: Font.Bold
        color: Colores.texto
    }
    Texto {
        objectName: "subtitulo"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: parent.subtitulo
        color: Colores.textoSecundario
    }
}
