import QtQuick
import QtQuick.Controls
import Asistelo

// The app's button, from which every pressable control of the screens derives: named by its
// text for screen readers, in the Tab order, pressed with Space, Enter or the accessibility
// press action (Qt 6.4 answers that action only through a handler), and ringed while it has
// keyboard focus. While `bloqueado` it keeps its focus but ignores every press.
Button {
    id: boton

    property bool bloqueado: false
    property real radioFoco: 12
    // Ringed whenever it has the focus, not only when Tab brought it (the arrows of a list).
    property bool anilloConFoco: false
    property real anilloFuera: 4
    // The role a reader gets when it is not a push button (a tab): a control resets its
    // Accessible.role once accessibility starts after it was built, so the app's interface
    // reads this one.
    property int rol: Accessible.Button
    // A choice shown as checked or not (a day of the date picker) without the button toggling
    // itself: read by the app's interface as its checked state, which the Accessible one loses
    // as `rol` does.
    property bool marcable: false
    property bool marcado: false
    // Where the control draws a border of the ring's colour (an unread card), a ring of its own.
    property color colorAnillo: Colores.icono
    property real grosorAnillo: 2

    // Where the keyboard focus goes when the button is hidden while it has it (what took its
    // place: an accepted document's card, the download's bar).
    property Item focoAlOcultar: null
    // (Qt Quick 6.4 leaves the focus on a hidden item, where keys still reach it.)
    onVisibleChanged: if (!visible && activeFocus && focoAlOcultar) focoAlOcultar.forceActiveFocus()

    // Presses as the worker makes them, unless disabled or blocked.
    function pulsar() {
        if (enabled && !bloqueado)
            clicked()
    }

    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.onPressAction: pulsar()
    Keys.onReturnPressed: pulsar()
    Keys.onEnterPressed: pulsar()
    // Space and clicks reach the button only while it is not blocked.
    Keys.onSpacePressed: event => event.accepted = bloqueado
    Keys.onReleased: event => event.accepted = bloqueado && event.key === Qt.Key_Space

    MouseArea {
        anchors.fill: parent
        enabled: boton.bloqueado
        acceptedButtons: Qt.AllButtons
    }
    AnilloFoco {
        radio: boton.radioFoco
        fuera: boton.anilloFuera
        border.color: boton.colorAnillo
        border.width: boton.grosorAnillo
        visible: boton.visualFocus || (boton.anilloConFoco && boton.activeFocus)
    }
}
