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
                // Read as one word, not as its two coloured halves.
                Accessible.role: Accessible.Heading
                Accessible.name: "Asistelo"
                Texto {
                    text: "Asis"
                    font.pixelSize: 28 * Tema.escala
                    font.weight: Font.Black
                    color: "white"
                    Accessible.ignored: true
                }
                Texto {
                    text: "telo"
                    font.pixelSize: 28 * Tema.escala
                    font.weight: Font.Black
                    color: Colores.naranjaClaro
                    Accessible.ignored: true
                }
            }
            Texto {
                text: "Portal del trabajador"
                color: "white"
                opacity: 0.9
            }
        }
    }
}
