import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The full-page load-error view: what failed, and a way to try again.
Desplazable {
    id: vista
    objectName: "estadoError"

    property string texto
    signal reintentar()

    contentHeight: Math.max(height, columna.implicitHeight + 48)

    ColumnLayout {
        id: columna
        anchors.centerIn: parent
        width: Math.min(vista.width - 48, 420)
        spacing: 14

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 72
            height: 72
            radius: 36
            color: Qt.rgba(1, 0x79 / 255, 0, 0.14)
            Icono {
                anchors.centerIn: parent
                nombre: "wifi_off"
                tamano: 34
                color: Colores.icono
            }
        }
        Texto {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "No se pudo cargar"
            font.pixelSize: 19 * Tema.escala
            font.weight: Font.Black
            color: Colores.texto
        }
        // Announced as the view appears, with its title, so a screen reader hears why the
        // page is empty.
        Anuncio {
            objectName: "estadoErrorTexto"
            Layout.fillWidth: true
            text: vista.texto
            color: Colores.textoSecundario
            etiqueta.font.weight: Font.Normal
            Accessible.name: "No se pudo cargar. " + vista.texto
        }
        BotonLleno {
            objectName: "reintentar"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: false
            Layout.preferredWidth: Math.max(180, implicitWidth + 40)
            Layout.topMargin: 6
            text: "Reintentar"
            icono: "refresh"
            radio: height / 2
            onClicked: vista.reintentar()
        }
    }
}
