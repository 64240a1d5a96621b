import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// A figure card taking half of a row: a small label over a larger heavy value.
Tarjeta {
    id: cifra

    property string etiqueta
    property string valor
    property color color: Colores.texto

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: etiqueta + ": " + valor

    ColumnLayout {
        width: parent.width
        spacing: 4
        Texto {
            Layout.fillWidth: true
            text: cifra.etiqueta
            font.pixelSize: 12 * Tema.escala
            color: Colores.textoSecundario
            elide: Text.ElideRight
        }
        Texto {
            objectName: "valor"
            Layout.fillWidth: true
            text: cifra.valor
            font.pixelSize: 18 * Tema.escala
            font.weight: Font.Black
            color: cifra.color
            elide: Text.ElideRight
        }
    }
}
