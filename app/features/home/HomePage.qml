import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The signed-in home. Its tabs arrive with their screens; for now it names itself.
Page {
    id: pagina
    objectName: "homePage"

    signal salir()

    background: Rectangle { color: Colores.fondo }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Inicio"
            font.pixelSize: 22 * Tema.escala
            font.weight: Font.Black
            color: Colores.texto
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: Api.nombre
            color: Colores.textoSecundario
        }
    }
}
