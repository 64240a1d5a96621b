import QtQuick
import QtQuick.Controls
import Asistelo

// A tappable surface of the signed-in screens (menu entries, bar entries, notice cards): named
// for screen readers by its text, in the Tab order, pressed with Space, Enter or the
// accessibility press action, and ringed in the primary colour while it has keyboard focus.
AbstractButton {
    id: control

    property real radio: 0

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: control.clicked()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    Rectangle {
        objectName: "anilloFoco"
        anchors.fill: parent
        z: 10
        radius: control.radio
        color: "transparent"
        border.width: 2
        border.color: Colores.primario
        visible: control.visualFocus
    }
}
