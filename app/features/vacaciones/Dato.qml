import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// A small figure card: the label over the value, navy when highlighted.
Tarjeta {
    id: dato

    property string etiqueta
    property string valor
    property bool destacado: false

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    relleno: 14
    Accessible.role: Accessible.StaticText
    Accessible.name: etiqueta + ": " + valor

    ColumnLayout {
        width: parent.width
        spacing: 2
        Texto {
            Layout.fillWidth: true
            text: dato.etiqueta
            wrapMode: Text.Wrap
            font.pixelSize: 12 * Tema.escala
            color: Colores.textoSecundario
        }
        Texto {
            objectName: "valor"
            text: dato.valor
            font.pixelSize: 24 * Tema.escala
            font.weight: Font.ExtraBold
            color: dato.destacado ? (Tema.oscuro ? Colores.naranjaClaro : Colores.navy) : Colores.texto
        }
    }
}
