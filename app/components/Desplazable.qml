import QtQuick
import QtQuick.Controls

// A vertical scroll area that keeps the control with the keyboard focus in sight: Tab never
// moves to a field or button the worker cannot see.
Flickable {
    id: vista

    // Space kept between the focused control and the edge it is scrolled to.
    property real margen: 16

    contentWidth: width
    clip: true
    boundsBehavior: Flickable.StopAtBounds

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
