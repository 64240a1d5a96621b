import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// One request of a list: its title with the status pill (or the status in plain text, under the
// title), what it asks for and the answer, and "Cancelar" while it waits for an answer.
Tarjeta {
    id: tarjeta

    required property int index
    required property var modelData
    // The vacation list shows the status in its detail line instead.
    property bool conPildora: true

    signal cancelar(string id)

    objectName: "solicitud" + index
    relleno: 14

    RowLayout {
        width: parent.width
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Accessible.role: Accessible.StaticText
            Accessible.name: tarjeta.modelData.titulo + (tarjeta.conPildora ? ". " + tarjeta.modelData.estadoTexto : "")
            Accessible.description: tarjeta.modelData.detalle

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Texto {
                    objectName: "titulo"
                    Layout.fillWidth: true
                    text: tarjeta.modelData.titulo
                    wrapMode: Text.Wrap
                    font.pixelSize: 15 * Tema.escala
                    font.weight: Font.Bold
                    color: Colores.texto
                    Accessible.ignored: true
                }
                Etiqueta {
                    objectName: "estado"
                    visible: tarjeta.conPildora
                    Layout.alignment: Qt.AlignTop
                    texto: tarjeta.modelData.estadoTexto
                    tinta: tarjeta.modelData.estadoColor
                }
            }
            Texto {
                objectName: "detalle"
                Layout.fillWidth: true
                text: tarjeta.modelData.detalle
                wrapMode: Text.Wrap
                font.pixelSize: 13 * Tema.escala
                color: Colores.textoSecundario
                Accessible.ignored: true
            }
        }
        BotonTexto {
            objectName: "cancelar"
            visible: tarjeta.modelData.puedeCancelar
            Layout.alignment: Qt.AlignVCenter
            text: "Cancelar"
            Accessible.description: tarjeta.modelData.titulo
            onClicked: tarjeta.cancelar(tarjeta.modelData.id)
        }
    }
}
