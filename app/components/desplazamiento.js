.pragma library

// The keys that scroll a page when the control with the focus does not use them itself (a text
// area or a drop-down takes its keys; a button lets them reach the page): the arrows by a step,
// Page Up/Down by the view's height less a step, Home and End to the ends. True when the key
// was one of them and the view moved for it.
function tecla(vista, evento, paso) {
    if (evento.modifiers & ~Qt.KeypadModifier)
        return false
    const minimo = vista.originY
    const maximo = Math.max(minimo, vista.originY + vista.contentHeight - vista.height)
    const pagina = Math.max(paso, vista.height - paso)
    let y
    switch (evento.key) {
    case Qt.Key_Up: y = vista.contentY - paso; break
    case Qt.Key_Down: y = vista.contentY + paso; break
    case Qt.Key_PageUp: y = vista.contentY - pagina; break
    case Qt.Key_PageDown: y = vista.contentY + pagina; break
    case Qt.Key_Home: y = minimo; break
    case Qt.Key_End: y = maximo; break
    default: return false
    }
    vista.contentY = Math.max(minimo, Math.min(y, maximo))
    return true
}
