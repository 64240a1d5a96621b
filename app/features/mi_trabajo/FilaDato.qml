import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// One information row: the icon, the label in small type above the value in bold.
RowLayout {
    id: fila

    property string icono
    property string etiqueta
    property string valor

    spacing: 14
    Accessible.role: Accessible.StaticText
    Accessible.name: etiqueta + ": " + valor

    Icono {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 2
        nombre: fila.icono
        tamano: 22
        color: Colores.icono
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 1
        Texto {
            Layout.fillWidth: true
            text: fila.etiqueta
            font.pixelSize: 12 * Tema.escala
            color: Colores.textoSecundario
            Accessible.ignored: true
        }
        Texto {
            objectName: "valor"
            Layout.fillWidth: true
            text: fila.valor
            wrapMode: Text.Wrap
            font.pixelSize: 16 * Tema.escala
            font.weight: Font.Bold
            color: Colores.texto
            Accessible.ignored: true
        }
    }
}
