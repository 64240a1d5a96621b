import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// A drop-down of fixed choices, named for screen readers by what it asks and what is chosen.
// Space, Enter and the press action open the list, which takes the keyboard: the arrows move
// among the options (each the reader's focus, named by its text), Space or Enter chooses one,
// Escape closes the list with nothing changed. The field and the list are drawn without a
// shader effect (the field outlined as the form's other fields, the list on an opaque card), so
// the software renderer of a computer without a GPU draws them as the OpenGL one does.
ComboBox {
    id: lista

    property string etiqueta

    Layout.fillWidth: true
    topInset: 0
    bottomInset: 0
    focusPolicy: Qt.StrongFocus
    font.pixelSize: 15 * Tema.escala
    Accessible.name: (etiqueta !== "" ? etiqueta + ": " : "") + displayText
    Accessible.onPressAction: popup.open()
    // The list takes the focus as it opens, so the key's release reaches it, not the field,
    // which would close it again.
    Keys.onReturnPressed: popup.open()
    Keys.onEnterPressed: popup.open()

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 48
        radius: 12
        color: lista.down ? Colores.navIndicador : "transparent"
        border.width: 1
        border.color: Colores.bordeCampo
    }
    AnilloFoco {
        radio: 12
        visible: lista.visualFocus
    }

    delegate: ItemDelegate {
        id: opcion
        required property int index
        required property var modelData

        width: ListView.view.width
        implicitHeight: 44
        text: modelData
        font: lista.font
        focusPolicy: Qt.StrongFocus
        highlighted: ListView.isCurrentItem
        Accessible.name: text
        Accessible.selected: index === lista.currentIndex
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        contentItem: Texto {
            text: opcion.text
            font: opcion.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: opcion.index === lista.currentIndex ? Colores.primario : Colores.texto
            Accessible.ignored: true
        }
        background: Rectangle {
            color: opcion.highlighted || opcion.down ? Colores.navIndicador
                 : opcion.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.08) : "transparent"
        }
    }

    popup: Popup {
        y: lista.height + 4
        width: lista.width
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding,
                         lista.Window.height - topMargin - bottomMargin)
        topMargin: 12
        bottomMargin: 12
        padding: 0
        topPadding: 6
        bottomPadding: 6
        focus: true
        onAboutToShow: opciones.currentIndex = lista.currentIndex

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 }
        }

        contentItem: ListView {
            id: opciones
            objectName: "opciones"
            clip: true
            focus: true
            implicitHeight: contentHeight
            model: lista.delegateModel
            highlightMoveDuration: 0
            // Tab leaves the list as Escape does; the field keeps the keyboard.
            Keys.onTabPressed: lista.popup.close()
            Keys.onBacktabPressed: lista.popup.close()

            ScrollIndicator.vertical: ScrollIndicator {}
        }

        background: Item {
            // A soft shadow under the card, drawn without an effect.
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 2
                anchors.bottomMargin: -3
                radius: 12
                color: Qt.rgba(0, 0, 0, Tema.oscuro ? 0.35 : 0.12)
            }
            Rectangle {
                objectName: "fondoOpciones"
                anchors.fill: parent
                radius: 12
                color: Colores.tarjeta
                border.width: 1
                border.color: Colores.bordeCampo
            }
        }
    }
}
