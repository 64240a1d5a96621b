import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The date picker: a month at a time, in Spanish, Monday first, only the days of its window
// selectable. "Aceptar" hands over the day picked; "Cancelar", Escape or a tap outside close it
// with nothing changed. Days travel as "2025-03-05" texts, free of time zones.
Dialog {
    id: selector
    objectName: "selectorFecha"

    // The first and last selectable days, and the day picked so far.
    property string desde
    property string hasta
    property string elegido
    property int anio
    property int mes

    // The day picked, when accepted.
    signal elegida(string dia)

    // Spanish names with the week starting on Monday.
    readonly property var idioma: Qt.locale("es_ES")

    function iso(a, m, d) {
        return a + "-" + String(m + 1).padStart(2, "0") + "-" + String(d).padStart(2, "0")
    }
    function fecha(texto) {
        const p = texto.split("-")
        return new Date(Number(p[0]), Number(p[1]) - 1, Number(p[2]))
    }
    function nombreDia(texto) {
        return fecha(texto).toLocaleDateString(idioma, "dddd d 'de' MMMM 'de' yyyy")
    }
    // Opens on `inicial` with the window [primero, ultimo].
    function abrir(inicial, primero, ultimo) {
        desde = primero
        hasta = ultimo
        elegido = inicial
        const f = fecha(inicial)
        anio = f.getFullYear()
        mes = f.getMonth()
        open()
    }
    function moverMes(paso) {
        const f = new Date(anio, mes + paso, 1)
        anio = f.getFullYear()
        mes = f.getMonth()
    }

    readonly property string primeroDelMes: iso(anio, mes, 1)
    readonly property string ultimoDelMes: iso(anio, mes, new Date(anio, mes + 1, 0).getDate())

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
    // only if the grid had no day to give the focus to yet is it given then.
    property bool sinDiaEnfocado: false
    onAboutToShow: sinDiaEnfocado = !grilla.enfocarElegido()
    onOpened: if (sinDiaEnfocado) grilla.enfocarElegido()

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
    background: Rectangle {
        radius: 24
        color: Colores.tarjeta
    }
    onAccepted: elegida(elegido)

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
            text: selector.elegido === "" ? "" : selector.nombreDia(selector.elegido)
            wrapMode: Text.Wrap
            font.pixelSize: 20 * Tema.escala
            font.weight: Font.Bold
            color: Colores.texto
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    contentItem: ColumnLayout {
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            BotonIcono {
                objectName: "mesAnterior"
                text: "Mes anterior"
                icono: "chevron_left"
                focusPolicy: Qt.StrongFocus
                enabled: selector.primeroDelMes > selector.desde
                opacity: enabled ? 1 : 0.35
                onClicked: selector.moverMes(-1)
            }
            Texto {
                objectName: "mesActual"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: {
                    const nombre = selector.idioma.standaloneMonthName(selector.mes)
                    return nombre.charAt(0).toUpperCase() + nombre.slice(1) + " de " + selector.anio
                }
                font.pixelSize: 15 * Tema.escala
                font.weight: Font.Bold
                color: Colores.texto
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            BotonIcono {
                objectName: "mesSiguiente"
                text: "Mes siguiente"
                icono: "chevron_right"
                focusPolicy: Qt.StrongFocus
                enabled: selector.ultimoDelMes < selector.hasta
                opacity: enabled ? 1 : 0.35
                onClicked: selector.moverMes(1)
            }
        }

        DayOfWeekRow {
            Layout.fillWidth: true
            locale: selector.idioma
            delegate: Texto {
                required property string shortName
                required property string longName
                text: shortName.charAt(0).toUpperCase() + shortName.slice(1, 2)
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12 * Tema.escala
                font.weight: Font.DemiBold
                color: Colores.textoSecundario
                Accessible.ignored: true
            }
        }

        MonthGrid {
            id: grilla
            objectName: "mesGrilla"
            Layout.fillWidth: true
            // Six rows of days; the grid does not size itself to its cells.
            Layout.preferredHeight: 6 * 42
            locale: selector.idioma
            year: selector.anio
            month: selector.mes

            // Keyboard focus starts on the day picked, or the first selectable one shown; false
            // when there is none.
            function enfocarElegido() {
                let primero = null
                for (let i = 0; i < contentItem.children.length; ++i) {
                    const d = contentItem.children[i]
                    // Not `visible`: hidden with the dialog until it shows.
                    if (!d.dia || !d.enabled || !d.delMes)
                        continue
                    if (d.dia === selector.elegido) {
                        d.forceActiveFocus()
                        return true
                    }
                    if (!primero)
                        primero = d
                }
                if (primero)
                    primero.forceActiveFocus()
                return primero !== null
            }

            delegate: Boton {
                id: celda
                readonly property string dia: selector.iso(model.year, model.month, model.day)
                readonly property bool elegidoAqui: dia === selector.elegido

                readonly property bool delMes: model.month === grilla.month

                objectName: "dia_" + dia
                visible: delMes
                enabled: dia >= selector.desde && dia <= selector.hasta
                flat: true
                padding: 0
                topInset: 2
                bottomInset: 2
                leftInset: 2
                rightInset: 2
                implicitWidth: 40
                implicitHeight: 40
                radioFoco: width / 2
                anilloFuera: 0
                text: model.day
                Accessible.name: selector.nombreDia(dia)
                Accessible.checkable: true
                Accessible.checked: elegidoAqui
                onClicked: selector.elegido = dia

                contentItem: Texto {
                    text: celda.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 14 * Tema.escala
                    font.weight: celda.elegidoAqui || model.today ? Font.Bold : Font.Normal
                    color: celda.elegidoAqui ? "white"
                           : !celda.enabled ? Qt.rgba(0.5, 0.5, 0.5, 0.45)
                           : model.today ? Colores.primario : Colores.texto
                    Accessible.ignored: true
                }
                background: Rectangle {
                    radius: width / 2
                    color: celda.elegidoAqui ? Colores.primario : celda.down ? Colores.navIndicador : "transparent"
                    border.width: model.today && !celda.elegidoAqui ? 1 : 0
                    border.color: Colores.primario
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
