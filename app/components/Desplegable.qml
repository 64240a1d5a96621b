import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// A drop-down of fixed choices, named for screen readers by what it asks and what is chosen;
// Space, Enter and the press action open it.
ComboBox {
    id: lista

    property string etiqueta

    Layout.fillWidth: true
    focusPolicy: Qt.StrongFocus
    font.pixelSize: 15 * Tema.escala
    Accessible.name: (etiqueta !== "" ? etiqueta + ": " : "") + displayText
    Accessible.onPressAction: popup.open()
    Keys.onReturnPressed: popup.open()
    Keys.onEnterPressed: popup.open()

    AnilloFoco {
        radio: 8
        visible: lista.visualFocus
    }
}
