import QtQuick

// Something screen readers speak as it appears: a notification. `anunciar` has it spoken anew,
// hiding and showing it again within one frame, so nothing flickers on screen.
Item {
    property bool renovando: false

    function anunciar() {
        renovando = true
        renovando = false
    }

    visible: !renovando
    Accessible.role: Accessible.Notification
}
