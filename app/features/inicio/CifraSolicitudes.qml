import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// One counter of the requests summary: the figure, the label and the state under it.
ColumnLayout {
    id: cifra

    property string etiqueta
    // A Contador of the dashboard's state.
    property var datos

    spacing: 2
    Accessible.role: Accessible.StaticText
    Accessible.name: etiqueta + ": " + (datos.cifra === "—" ? "" : datos.cifra + ", ") + datos.nota

    Texto {
        objectName: "cifra"
        Layout.alignment: Qt.AlignHCenter
        text: cifra.datos.cifra
        font.pixelSize: 28 * Tema.escala
        font.weight: Font.Black
        // Navy figures turn white on dark cards.
        color: Tema.oscuro && Qt.colorEqual(cifra.datos.colorCifra, Colores.navy) ? "white" : cifra.datos.colorCifra
        Accessible.ignored: true
    }
    Texto {
        Layout.alignment: Qt.AlignHCenter
        text: cifra.etiqueta
        font.pixelSize: 13 * Tema.escala
        font.weight: Font.DemiBold
        color: Colores.texto
        Accessible.ignored: true
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 4
        Rectangle {
            visible: cifra.datos.colorPunto.a > 0
            implicitWidth: 8
            implicitHeight: 8
            radius: 4
            color: cifra.datos.colorPunto
        }
        Texto {
            objectName: "nota"
            text: cifra.datos.nota
            font.pixelSize: 11.5 * Tema.escala
            color: Colores.textoSecundario
            Accessible.ignored: true
        }
    }
}
