import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The band across the top of the sign-in screen: mark, two-colour wordmark, portal name.
Rectangle {
    implicitHeight: fila.implicitHeight + 48
    color: Colores.barra

    RowLayout {
        id: fila
        anchors.centerIn: parent
        spacing: 14

        MarcaProducto {}
        ColumnLayout {
            spacing: 2
            Row {
                objectName: "nombreProducto"
                Label {
                    text: "Asis"
                    font.pixelSize: 28 * Tema.escala
                    font.weight: Font.Black
                    color: "white"
                }
                Label {
                    text: "telo"
                    font.pixelSize: 28 * Tema.escala
                    font.weight: Font.Black
                    color: Colores.naranjaClaro
                }
            }
            Label {
                text: "Portal del trabajador"
                color: "white"
                opacity: 0.9
            }
        }
    }
}
