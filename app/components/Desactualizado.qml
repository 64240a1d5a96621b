import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// Over content that a reload could not refresh: why it may be out of date, announced as it
// appears, and a way to load it again. Shows only while it has a text.
Rectangle {
    id: banda

    property string texto
    property bool ocupado: false
    signal actualizar()

    visible: texto !== ""
    implicitHeight: fila.implicitHeight + 20
    radius: 10
    color: Qt.rgba(0xB4 / 255, 0x53 / 255, 0x09 / 255, Tema.oscuro ? 0.22 : 0.10)

    RowLayout {
        id: fila
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8
        Icono {
            Layout.alignment: Qt.AlignTop
            nombre: "sync_problem"
            tamano: 20
            color: Tema.oscuro ? "#FCD34D" : "#B45309"
        }
        Anuncio {
            objectName: banda.objectName + "Texto"
            Layout.fillWidth: true
            text: banda.texto
            color: Colores.texto
            etiqueta.horizontalAlignment: Text.AlignLeft
            etiqueta.font.weight: Font.Normal
            etiqueta.font.pixelSize: 13 * Tema.escala
        }
        BotonTexto {
            objectName: banda.objectName + "Actualizar"
            Layout.alignment: Qt.AlignVCenter
            text: "Actualizar"
            enabled: !banda.ocupado
            onClicked: banda.actualizar()
        }
    }
}
