import QtQuick
import QtQuick.Controls
import Asistelo

// The tab of a screen still to come: a plain page titled with the tab's label.
Page {
    id: provisional

    property string titulo

    objectName: "provisional" + titulo
    background: null

    Label {
        anchors.centerIn: parent
        text: provisional.titulo
        font.pixelSize: 22 * Tema.escala
        font.weight: Font.Black
        color: Colores.texto
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
