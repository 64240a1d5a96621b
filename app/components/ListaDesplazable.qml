import QtQuick
import QtQuick.Controls
import Asistelo
import "desplazamiento.js" as Desplazamiento

// A long list that builds only the cards on screen and a screenful either side of it, with the
// page's own content above (header) and below (footer) scrolling along. Like Desplazable, it
// keeps the control with the keyboard focus in sight. Each delegate calls colocar(this) when it
// is made: cards come and go as the list scrolls, and this keeps them among their siblings in
// the list's order, the order Tab and a screen reader walk.
ListView {
    id: vista

    // Space kept between the focused card and the edge it is scrolled to: more than the space
    // between cards, so a sliver of the next card shows. What shows is made at once, so Tab and
    // Shift+Tab find the neighbour however fast they come.
    property real margen: spacing + 4

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // The cards a screenful either side are made as soon as the list stands still, so a screen
    // reader finds the neighbours of what shows.
    cacheBuffer: Math.max(height, 400)
    // The arrow keys move no current card: like any other page, they scroll it when the control
    // with the focus lets them through.
    keyNavigationEnabled: false
    currentIndex: -1
    // One arrow press scrolls this far.
    property real paso: 48
    Keys.onPressed: evento => {
        if (Desplazamiento.tecla(vista, evento, paso))
            evento.accepted = true
    }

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

    // The child of the content (a card, the header or the footer) that holds item.
    function tarjetaDe(item) {
        let p = item
        while (p && p.parent !== vista.contentItem)
            p = p.parent
        return p
    }

    function mostrarFoco() {
        const item = vista.Window.activeFocusItem
        let p = item
        while (p && p !== vista.contentItem)
            p = p.parent
        if (!p)
            return
        // A control in a card brings the whole card into sight, when it fits.
        const tarjeta = tarjetaDe(item)
        const esTarjeta = tarjeta !== vista.headerItem && tarjeta !== vista.footerItem
        const mostrado = esTarjeta && tarjeta.height + 2 * margen <= vista.height ? tarjeta : item
        const r = mostrado.mapToItem(vista.contentItem, 0, 0, mostrado.width, mostrado.height)
        const minimo = vista.originY
        const maximo = Math.max(minimo, vista.originY + vista.contentHeight - vista.height)
        // In the last card, the footer (a note on the list) comes into sight with it.
        const enUltima = vista.count > 0 && vista.itemAtIndex(vista.count - 1) === tarjeta
        if (r.y - margen < vista.contentY)
            vista.contentY = Math.max(minimo, r.y - margen)
        else if (r.y + r.height + margen > vista.contentY + vista.height)
            vista.contentY = enUltima ? Math.max(minimo, Math.min(maximo, r.y - margen))
                                      : Math.min(maximo, r.y + r.height + margen - vista.height)
    }

    Connections {
        target: vista.Window.window
        function onActiveFocusItemChanged() { vista.mostrarFoco() }
    }
}
