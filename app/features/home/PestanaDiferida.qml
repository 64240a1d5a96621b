import QtQuick

// A tab of the home built the first time it is shown or, given a turn, once the shell's turn
// reaches it, whichever comes first; kept from then on, so it keeps its state across switches.
// Its screen is named by its file (`fuente`, with `propiedades` for it), so its types load when
// it is built; once built, a new `identidad` builds it anew.
Loader {
    required property int indice
    required property int actual
    // This tab's turn (0: none, built only when shown) and the shell's.
    property int turno: 0
    property int turnoActual: 0
    property url fuente
    property var propiedades: ({})
    readonly property bool llegada: actual === indice || (turno > 0 && turnoActual >= turno)
    property string identidad

    function construir() {
        if (status === Loader.Null)
            setSource(fuente, propiedades)
    }
    onLlegadaChanged: if (llegada) construir()
    onIdentidadChanged: {
        if (status === Loader.Null)
            return
        setSource("")
        setSource(fuente, propiedades)
    }
    Component.onCompleted: if (llegada) construir()
}
