import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// "Mis vacaciones": the current period, its figures and notes, the request form and the
// worker's vacation requests. Embedded as the requests screen's third tab it shows only its
// content; as a page over the shell it has its title bar with the way back.
Page {
    id: pagina
    objectName: embebida ? "vacacionesTab" : "vacacionesPage"

    property bool embebida: false
    // The way back; whoever opened the page closes it.
    signal volver()

    property alias estado: estadoVacaciones
    readonly property int vista: estadoVacaciones.vista
    readonly property var periodo: estadoVacaciones.periodo
    readonly property var datos: estadoVacaciones.datos

    background: Rectangle { color: pagina.embebida ? "transparent" : Colores.fondo }
    header: pagina.embebida ? null : barra
    // Its name for screen readers.
    Accessible.name: barra.titulo
    Keys.onEscapePressed: if (!pagina.embebida) pagina.volver()

    BarraPagina {
        id: barra
        visible: !pagina.embebida
        titulo: "Mis vacaciones"
        desplazable: lista
        onVolver: pagina.volver()
    }

    VacacionesPageState {
        id: estadoVacaciones
    }

    BusyIndicator {
        objectName: "cargandoVacaciones"
        anchors.centerIn: parent
        visible: pagina.vista === VacacionesPageState.Cargando
        running: visible
        Accessible.name: "Cargando tus vacaciones"
    }

    EstadoError {
        anchors.fill: parent
        visible: pagina.vista === VacacionesPageState.Error
        texto: estadoVacaciones.error
        onReintentar: estadoVacaciones.reintentar()
    }

    ColumnaSolicitudes {
        id: lista
        objectName: "listaVacaciones"
        anchors.fill: parent
        visible: pagina.vista === VacacionesPageState.Contenido
        estado: estadoVacaciones
        conPildora: false

        Tarjeta {
            objectName: "periodo"
            Layout.fillWidth: true

            ColumnLayout {
                width: parent.width
                spacing: 8

                RowLayout {
                    spacing: 8
                    Icono {
                        nombre: "event"
                        tamano: 22
                        color: Colores.icono
                    }
                    Texto {
                        text: "Periodo vigente"
                        font.pixelSize: 15 * Tema.escala
                        font.weight: Font.Bold
                        color: Colores.texto
                        encabezado: true
                        Accessible.name: text
                    }
                }
                Texto {
                    objectName: "primerAnio"
                    Layout.fillWidth: true
                    visible: pagina.periodo.primerAnio === true
                    text: pagina.periodo.textoPrimerAnio || ""
                    wrapMode: Text.Wrap
                    color: Colores.texto
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Texto {
                    objectName: "rangoPeriodo"
                    Layout.fillWidth: true
                    visible: pagina.periodo.primerAnio === false
                    text: pagina.periodo.rango || ""
                    wrapMode: Text.Wrap
                    font.pixelSize: 20 * Tema.escala
                    font.weight: Font.ExtraBold
                    color: Tema.oscuro ? Colores.naranjaClaro : Colores.navy
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Texto {
                    objectName: "restanPeriodo"
                    Layout.fillWidth: true
                    visible: pagina.periodo.primerAnio === false && text !== ""
                    text: pagina.periodo.restan || ""
                    wrapMode: Text.Wrap
                    font.weight: Font.DemiBold
                    color: pagina.periodo.ambar ? "#B45309" : Colores.texto
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 14
                    Repeater {
                        model: pagina.periodo.hechos || []
                        Texto {
                            required property string modelData
                            text: modelData
                            font.pixelSize: 12 * Tema.escala
                            color: Colores.textoSecundario
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 12
            rowSpacing: 12
            // Always four figures: the cards stay and only their texts follow the summary. A
            // layout renews its item list only when next polished, so cards destroyed by a new
            // summary could be sized by a resize in between (a tab switch) and crash the app.
            Repeater {
                model: 4
                Dato {
                    required property int index
                    readonly property var cifra: pagina.datos[index] || {}
                    objectName: "dato" + index
                    Layout.fillHeight: true
                    etiqueta: cifra.etiqueta || ""
                    valor: cifra.valor || ""
                    destacado: cifra.destacado === true
                }
            }
        }

        Texto {
            objectName: "notaLaborales"
            Layout.fillWidth: true
            visible: text !== ""
            text: estadoVacaciones.notaLaborales
            wrapMode: Text.Wrap
            font.pixelSize: 12.5 * Tema.escala
            color: Colores.textoSecundario
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Texto {
            objectName: "notaVence"
            Layout.fillWidth: true
            visible: text !== ""
            text: estadoVacaciones.notaVence
            wrapMode: Text.Wrap
            font.pixelSize: 12.5 * Tema.escala
            color: Colores.textoSecundario
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Tarjeta {
            Layout.fillWidth: true

            ColumnLayout {
                width: parent.width
                spacing: 12

                Texto {
                    text: "Solicitar vacaciones"
                    font.pixelSize: 16 * Tema.escala
                    font.weight: Font.Bold
                    color: Colores.texto
                    encabezado: true
                    Accessible.name: text
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    BotonFecha {
                        objectName: "desdeVacaciones"
                        text: estadoVacaciones.desdeTexto
                        enabled: !estadoVacaciones.enviando
                        onClicked: {
                            selector.paraFin = false
                            selector.abrir(estadoVacaciones.desde, estadoVacaciones.primerDiaDesde(),
                                           estadoVacaciones.ultimoDia())
                        }
                    }
                    BotonFecha {
                        objectName: "hastaVacaciones"
                        text: estadoVacaciones.hastaTexto
                        enabled: !estadoVacaciones.enviando
                        onClicked: {
                            selector.paraFin = true
                            selector.abrir(estadoVacaciones.hasta, estadoVacaciones.primerDiaHasta(),
                                           estadoVacaciones.ultimoDia())
                        }
                    }
                }
                CampoTexto {
                    objectName: "comentarioVacaciones"
                    Layout.topMargin: 6
                    etiqueta: "Comentario (opcional)"
                    maximumLength: 300
                    text: estadoVacaciones.texto
                    // What is typed while the request goes would be wiped by its success.
                    readOnly: estadoVacaciones.enviando
                    onTextChanged: estadoVacaciones.texto = text
                }
                Texto {
                    Layout.alignment: Qt.AlignRight
                    Layout.topMargin: -8
                    text: estadoVacaciones.texto.length + "/300"
                    font.pixelSize: 12 * Tema.escala
                    color: Colores.textoSecundario
                    Accessible.ignored: true
                }
                BotonLleno {
                    objectName: "enviarVacaciones"
                    text: "Enviar solicitud"
                    textoOcupado: "Enviando…"
                    ocupado: estadoVacaciones.enviando
                    onClicked: estadoVacaciones.enviar()
                }
            }
        }
    }

    SelectorFecha {
        id: selector
        property bool paraFin: false
        onElegida: dia => paraFin ? estadoVacaciones.elegirHasta(dia) : estadoVacaciones.elegirDesde(dia)
    }
}
