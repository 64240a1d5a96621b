import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The employer choice: one option per employer; an outside click or Escape dismisses it.
Dialog {
    id: dialogo
    required property LoginPageState estado
    property var empresas: []

    objectName: "elegirEmpresa"
    title: "¿En qué empresa trabajas?"
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 360, 400)
    padding: 8
    topPadding: 4
    contentHeight: lista.implicitHeight

    // Darkens the page in both themes (the dark style's default dim lightens it).
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }

    background: Rectangle {
        radius: Tema.estilo.radioTarjeta
        color: Colores.tarjeta
    }
    header: Label {
        text: dialogo.title
        padding: 24
        bottomPadding: 12
        wrapMode: Text.Wrap
        font.pixelSize: 18 * Tema.escala
        font.weight: Font.Bold
        color: Colores.texto
    }

    // Closing without a choice is a dismissal; after a choice this does nothing.
    onClosed: estado.descartarEleccion()

    ColumnLayout {
        id: lista
        width: parent.width
        spacing: 0
        Repeater {
            model: dialogo.empresas
            ItemDelegate {
                required property int index
                required property string modelData
                objectName: "opcion" + index
                Layout.fillWidth: true
                text: modelData
                icon.width: 0
                contentItem: RowLayout {
                    spacing: 14
                    Icono { nombre: "business"; tamano: 22; color: Colores.icono }
                    Label {
                        Layout.fillWidth: true
                        text: modelData
                        wrapMode: Text.Wrap
                        color: Colores.texto
                    }
                }
                onClicked: {
                    dialogo.estado.elegirOpcion(index)
                    dialogo.close()
                }
            }
        }
    }
}
