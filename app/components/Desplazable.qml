import QtQuick
import QtQuick.Controls
import "desplazamiento.js" as Desplazamiento

// A vertical scroll area that keeps the control with the keyboard focus in sight: Tab never
// moves to a field or button the worker cannot see. The arrows, Page Up/Down, Home and End
// scroll it when the control with the focus does not use them itself (a text area or a
// drop-down takes its keys; a button lets them reach the page).
Flickable {
    id: vista

    // Space kept between the focused control and the edge it is scrolled to.
    property real margen: 16

    contentWidth: width
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    // One arrow press scrolls this far; a page, the height less one such step.
    property real paso: 48

    Keys.onPressed: evento => {
        if (Desplazamiento.tecla(vista, evento, paso))
            evento.accepted = true
    }

    function mostrarFoco() {
        const item = vista.Window.activeFocusItem
        let p = item
        while (p && p !== vista.contentItem)
            p = p.parent
        if (!p)
            return
        const r = item.mapToItem(vista.contentItem, 0, 0, item.width, item.height)
        const maximo = Math.max(0, vista.contentHeight - vista.height)
        if (r.y - margen < vista.contentY)
            vista.contentY = Math.max(0, r.y - margen)
        else if (r.y + r.height + margen > vista.contentY + vista.height)
            vista.contentY = Math.min(maximo, r.y + r.height + margen - vista.height)
    }

    Connections {
        target: vista.Window.window
        function onActiveFocusItemChanged() { vista.mostrarFoco() }
    }
}
