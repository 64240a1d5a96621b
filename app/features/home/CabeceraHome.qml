import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The header band of the signed-in app: the mark, the product's name and motto, and the
// theme button (a sun while dark, a moon while light).
Rectangle {
    id: cabecera

    implicitHeight: fila.implicitHeight + 32
    color: Colores.barra
    radius: 24

    // Only the lower corners are round: the band meets the window's top edge.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: parent.radius
        color: parent.color
    }

    RowLayout {
        id: fila
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 18
        anchors.rightMargin: 10
        spacing: 12

        MarcaProducto {
            implicitWidth: 44
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Texto {
                objectName: "nombreProducto"
                text: "Asistelo"
                font.pixelSize: 20 * Tema.escala
                font.weight: Font.Bold
                color: "white"
                encabezado: true
                Accessible.name: text
            }
            Texto {
                Layout.fillWidth: true
                text: "Tu control de asistencia"
                elide: Text.ElideRight
                color: "white"
                opacity: 0.85
            }
        }
        BotonIcono {
            objectName: "cambiarTema"
            implicitWidth: 48
            implicitHeight: 48
            text: "Cambiar tema"
            icono: Tema.oscuro ? "light_mode" : "dark_mode"
            colorIcono: "white"
            ToolTip.visible: hovered || visualFocus
            ToolTip.text: text
            onClicked: Tema.alternarModo()
            // The app's ring is navy, like the band in the light theme: a white one shows here.
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: "white"
                visible: parent.visualFocus
            }
        }
    }
}
