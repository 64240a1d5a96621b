import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The date picker: a month at a time, in Spanish, each day under its weekday (Monday first),
// only the days of its window selectable. "Aceptar" hands over the day picked; "Cancelar",
// Escape or a tap outside close it with nothing changed. The arrows move among the days, Page
// Up and Page Down by a month; Space or Enter picks the day. Days travel as "2025-03-05" texts.
Dialog {
    id: selector
    objectName: "selectorFecha"

    // The window and the month shown, as the owner and the tests read them.
    readonly property string desde: estadoFecha.desde
    readonly property string hasta: estadoFecha.hasta
    readonly property string elegido: estadoFecha.elegido
    readonly property int anio: estadoFecha.anio
    readonly property int mes: estadoFecha.mes

    // The day picked, when accepted.
    signal elegida(string dia)

    // Opens on `inicial` with the window [primero, ultimo].
    function abrir(inicial, primero, ultimo) {
        estadoFecha.abrir(inicial, primero, ultimo)
        open()
    }

    // The keyboard's day takes the focus; false when it has no cell to take it yet.
    function enfocarDia() {
        const celda = celdas.itemAt(estadoFecha.celdaEnfocada)
        if (!celda || !celda.enabled)
            return false
        celda.forceActiveFocus()
        grilla.celdaTab = estadoFecha.celdaEnfocada
        return true
    }

    SelectorFechaState {
        id: estadoFecha
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(360, parent ? parent.width - 32 : 360)
    modal: true
    focus: true
    padding: 12
    topPadding: 8
    // Screen readers name the dialog by its title; the header below shows it.
    title: "Elige una fecha"

    // Before the coming-in, so a key pressed meanwhile is not undone once the dialog is open;
    // only if the day could not take the focus yet is it given then.
    property bool sinDiaEnfocado: false
    onAboutToShow: sinDiaEnfocado = !enfocarDia()
    onOpened: if (sinDiaEnfocado) enfocarDia()

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
    background: Rectangle {
        radius: 24
        color: Colores.tarjeta
    }
    onAccepted: elegida(estadoFecha.elegido)

    header: ColumnLayout {
        spacing: 2
        Texto {
            Layout.topMargin: 18
            Layout.leftMargin: 24
            text: "Elige una fecha"
            font.pixelSize: 13 * Tema.escala
            color: Colores.textoSecundario
        }
        Texto {
            objectName: "fechaElegida"
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.fillWidth: true
            text: estadoFecha.nombreElegido
            wrapMode: Text.Wrap
            font.pixelSize: 20 * Tema.escala
            font.weight: Font.Bold
            color: Colores.texto
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // A month arrow; where it can go no further it gives the focus to the day, so the keyboard
    // is not left on a disabled button.
    component FlechaMes: BotonIcono {
        required property int paso
        focusPolicy: Qt.StrongFocus
        opacity: enabled ? 1 : 0.35
        onClicked: {
            estadoFecha.moverMes(paso)
            grilla.celdaTab = estadoFecha.celdaEnfocada
            if (!enabled)
                selector.enfocarDia()
        }
    }

    contentItem: ColumnLayout {
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            FlechaMes {
                objectName: "mesAnterior"
                text: "Mes anterior"
                icono: "chevron_left"
                paso: -1
                enabled: estadoFecha.puedeAnterior
            }
            Texto {
                objectName: "mesActual"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: estadoFecha.titulo
                font.pixelSize: 15 * Tema.escala
                font.weight: Font.Bold
                color: Colores.texto
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            FlechaMes {
                objectName: "mesSiguiente"
                text: "Mes siguiente"
                icono: "chevron_right"
                paso: 1
                enabled: estadoFecha.puedeSiguiente
            }
        }

        // The weekday heads over six weeks; each cell is placed at the column and row that the
        // picker's state gives it, so a hidden blank moves no day.
        Item {
            id: grilla
            objectName: "mesGrilla"

            readonly property var lista: estadoFecha.celdas
            // The one cell that Tab reaches: the keyboard's day's, once it has the focus (a cell
            // that has the focus cannot be taken out of the Tab order, even as its day changes
            // with the month).
            property int celdaTab: -1
            readonly property real ancho: width / 7
            readonly property real altoCabeza: 28
            readonly property real altoFila: 42

            Layout.fillWidth: true
            Layout.preferredHeight: altoCabeza + 6 * altoFila

            Keys.onPressed: event => {
                if (estadoFecha.tecla(event.key, event.modifiers)) {
                    event.accepted = true
                    selector.enfocarDia()
                }
            }

            Repeater {
                model: estadoFecha.diasSemana
                Texto {
                    required property string modelData
                    required property int index
                    objectName: "cabeza" + index
                    x: index * grilla.ancho
                    width: grilla.ancho
                    height: grilla.altoCabeza
                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 12 * Tema.escala
                    font.weight: Font.DemiBold
                    color: Colores.textoSecundario
                    Accessible.ignored: true
                }
            }

            Repeater {
                id: celdas
                model: grilla.lista.length

                Boton {
                    id: celda
                    required property int index
                    readonly property var datos: grilla.lista[index]
                    readonly property string dia: datos.dia
                    readonly property bool elegidoAqui: dia !== "" && dia === estadoFecha.elegido
                    readonly property bool hoy: datos.hoy === true

                    objectName: dia === "" ? "" : "dia_" + dia
                    width: Math.min(grilla.ancho, grilla.altoFila)
                    height: width
                    x: datos.columna * grilla.ancho + (grilla.ancho - width) / 2
                    y: grilla.altoCabeza + datos.fila * grilla.altoFila + (grilla.altoFila - height) / 2
                    visible: dia !== ""
                    enabled: datos.seleccionable === true
                    // Tab reaches one day; the arrows lead to the others.
                    focusPolicy: index === grilla.celdaTab ? Qt.StrongFocus : Qt.ClickFocus
                    flat: true
                    padding: 0
                    topInset: 0
                    bottomInset: 0
                    leftInset: 0
                    rightInset: 0
                    radioFoco: width / 2
                    anilloFuera: 0
                    // The arrows move the focus, not Tab: the ring follows it all the same.
                    anilloConFoco: true
                    text: datos.numero || ""
                    Accessible.name: datos.nombre || ""
                    marcable: true
                    marcado: elegidoAqui
                    onClicked: {
                        estadoFecha.elegir(dia)
                        grilla.celdaTab = index
                    }

                    contentItem: Texto {
                        text: celda.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 14 * Tema.escala
                        font.weight: celda.elegidoAqui || celda.hoy ? Font.Bold : Font.Normal
                        color: celda.elegidoAqui ? "white"
                               : !celda.enabled ? Qt.rgba(0.5, 0.5, 0.5, 0.45)
                               : celda.hoy ? Colores.primario : Colores.texto
                        Accessible.ignored: true
                    }
                    background: Rectangle {
                        radius: width / 2
                        color: celda.elegidoAqui ? Colores.primario : celda.down ? Colores.navIndicador : "transparent"
                        border.width: celda.hoy && !celda.elegidoAqui ? 1 : 0
                        border.color: Colores.primario
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        BotonTexto {
            objectName: "cancelarFecha"
            text: "Cancelar"
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        BotonTexto {
            objectName: "aceptarFecha"
            text: "Aceptar"
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
