import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The employer's brand card: the logo when one decoded, then the company's name.
Rectangle {
    id: tarjeta
    required property LoginPageState estado

    objectName: "marca"
    implicitHeight: fila.implicitHeight + 32
    radius: Tema.estilo.radioTarjeta
    color: Colores.tarjeta
    border.width: 1
    border.color: Colores.bordeTarjeta

    RowLayout {
        id: fila
        anchors.fill: parent
        anchors.margins: 16
        spacing: 14

        Image {
            objectName: "marcaLogo"
            visible: tarjeta.estado.marcaLogo.toString() !== "" && status === Image.Ready
            source: tarjeta.estado.marcaLogo
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            sourceSize.width: 112
            sourceSize.height: 112
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            Accessible.role: Accessible.Graphic
            Accessible.name: "Logo de la empresa"
            Accessible.description: tarjeta.estado.marcaNombre
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Texto {
                text: "Portal de tu empresa"
                font.pixelSize: 12 * Tema.escala
                color: Colores.textoSecundario
            }
            Texto {
                objectName: "marcaNombre"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: tarjeta.estado.marcaNombre
                font.pixelSize: 17 * Tema.escala
                font.weight: Font.Bold
                color: Colores.texto
            }
        }
    }
}
