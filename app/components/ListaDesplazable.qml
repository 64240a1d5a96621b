import QtQuick
import QtQuick.Controls
import Asistelo

// A long list that builds only the cards on screen and a screenful either side of it, with the
// page's own content above (header) and below (footer) scrolling along. Like Desplazable, it
// keeps the control with the keyboard focus in sight. Each delegate calls colocar(this) when it
// is made: cards come and go as the list scrolls, and this keeps them among their siblings in
// the list's order, the order Tab and a screen reader walk.
ListView {
    id: vista

    // Space kept between the focused control and the edge it is scrolled to.
    property real margen: 16

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // The cards a screenful away exist, so Tab from the last one shown finds the next.
    cacheBuffer: Math.max(height, 400)
    // The arrow keys stay with the controls, as over any other page.
    keyNavigationEnabled: false
    currentIndex: -1

    function colocar(item) {
        const antes = vista.itemAtIndex(item.index - 1)
        const despues = vista.itemAtIndex(item.index + 1)
        if (antes && antes.parent === item.parent)
            Orden.despuesDe(item, antes)
        else if (despues && despues.parent === item.parent)
            Orden.antesDe(item, despues)
        else if (vista.headerItem)
            Orden.despuesDe(item, vista.headerItem)
        else if (vista.footerItem)
            Orden.antesDe(item, vista.footerItem)
    }
    onHeaderItemChanged: Orden.antesDe(headerItem, contentItem.children[0])
    onFooterItemChanged: Orden.despuesDe(footerItem, contentItem.children[contentItem.children.length - 1])

    function mostrarFoco() {
        const item = vista.Window.activeFocusItem
        let p = item
        while (p && p !== vista.contentItem)
            p = p.parent
        if (!p)
            return
        const r = item.mapToItem(vista.contentItem, 0, 0, item.width, item.height)
        const minimo = vista.originY
        const maximo = Math.max(minimo, vista.originY + vista.contentHeight - vista.height)
        if (r.y - margen < vista.contentY)
            vista.contentY = Math.max(minimo, r.y - margen)
        else if (r.y + r.height + margen > vista.contentY + vista.height)
            vista.contentY = Math.min(maximo, r.y + r.height + margen - vista.height)
    }

    Connections {
        target: vista.Window.window
        function onActiveFocusItemChanged() { vista.mostrarFoco() }
    }
}
