import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The attendance tab: the load-error view, a spinner, the registration agreement, or the day
// card with its clock and action, the day's figures and records, and the recent history. The
// list reloads when pulled down (or with F5).
Item {
    id: pagina
    objectName: "checarPage"

    // Made with the shell, so that the day is on its way before this screen is built.
    required property ChecarPageState estado
    readonly property int vista: pagina.estado.vista
    // The agreement accepted, its view goes (through a reload): the focus it held moves on to
    // the clock's action once that shows.
    property bool focoTrasAcuerdo: false
    onVistaChanged: {
        if (vista !== ChecarPageState.Acuerdo && cargaAcuerdo.activeFocus)
            focoTrasAcuerdo = true
        if (vista === ChecarPageState.Principal && focoTrasAcuerdo) {
            focoTrasAcuerdo = false
            Qt.callLater(() => {
                const primero = accion.nextItemInFocusChain(true)
                if (primero && accion.contiene(primero))
                    primero.forceActiveFocus()
            })
        }
    }

    Connections {
        target: pagina.estado
        function onPedirConfirmacion(texto) {
            confirmar.texto = texto
            confirmar.open()
        }
        function onAccionTerminada() {
            accion.asentado = false
            const foco = pagina.Window.activeFocusItem
            // The worker who pressed by keyboard hears what came of it: the focus leaves the button
            // that the new state renamed for the day's state that the outcome set.
            if (!foco || foco === pagina.Window.contentItem || accion.contiene(foco))
                cifraEstado.forceActiveFocus()
            asentar.esperarCuadro = true
        }
    }

    // The action buttons take presses again once the outcome has been drawn and a moment has
    // passed for the worker to read it.
    Connections {
        id: asentar
        property bool esperarCuadro: false
        target: esperarCuadro ? pagina.Window.window : null
        function onFrameSwapped() {
            asentar.esperarCuadro = false
            pausaAsentar.restart()
        }
    }
    Timer {
        id: pausaAsentar
        interval: 400
        onTriggered: accion.asentado = true
    }

    Mensaje {
        objectName: "errorChecar"
        anchors.fill: parent
        visible: pagina.vista === ChecarPageState.Error
        titulo: "Control de asistencia"
        texto: pagina.estado.error
        onReintentar: pagina.estado.cargar()
    }

    BusyIndicator {
        objectName: "cargandoChecar"
        anchors.centerIn: parent
        visible: pagina.vista === ChecarPageState.Cargando
        running: visible
        Accessible.name: "Cargando tu asistencia"
    }

    Loader {
        id: cargaAcuerdo
        anchors.fill: parent
        active: pagina.vista === ChecarPageState.Acuerdo
        sourceComponent: VistaAcuerdo { estado: pagina.estado }
    }

    Desplazable {
        id: lista
        objectName: "listaChecar"
        anchors.fill: parent
        visible: pagina.vista === ChecarPageState.Principal
        contentHeight: columna.implicitHeight + 32
        boundsBehavior: Flickable.DragOverBounds
        readonly property bool tirado: verticalOvershoot < -72
        onDragEnded: if (tirado) pagina.estado.cargar()
        ScrollIndicator.vertical: ScrollIndicator {}

        Keys.onPressed: evento => {
            if (evento.key === Qt.Key_F5) {
                pagina.estado.cargar()
                evento.accepted = true
            }
        }

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(4, -lista.verticalOvershoot / 2 - height / 2)
            visible: lista.verticalOvershoot < -24
            running: visible
            opacity: lista.tirado ? 1 : 0.5
            Accessible.name: "Actualizando tu asistencia"
        }

        ColumnLayout {
            id: columna
            x: (lista.width - width) / 2
            y: 16
            width: Math.min(lista.width - 32, 560)
            spacing: Tema.estilo.espacioTarjeta

            Tarjeta {
                objectName: "tarjetaDia"
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: 10

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Icono {
                            nombre: "access_time"
                            tamano: 22
                            color: "#FF7900"
                        }
                        Texto {
                            Layout.fillWidth: true
                            text: "Registro de jornada"
                            font.pixelSize: 16 * Tema.escala
                            font.weight: Font.Bold
                            color: Colores.texto
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            objectName: "chipEstado"
                            visible: pagina.estado.conEstado
                            implicitWidth: chipEstado.implicitWidth + 20
                            implicitHeight: chipEstado.implicitHeight + 8
                            radius: height / 2
                            color: Qt.rgba(pagina.estado.estadoColor.r, pagina.estado.estadoColor.g,
                                           pagina.estado.estadoColor.b, 0.14)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: "Estado de hoy: " + pagina.estado.estadoEtiqueta
                            Texto {
                                id: chipEstado
                                objectName: "chipEstadoTexto"
                                anchors.centerIn: parent
                                text: pagina.estado.estadoEtiqueta
                                font.pixelSize: 12 * Tema.escala
                                font.weight: Font.Bold
                                color: pagina.estado.estadoColor
                            }
                        }
                    }

                    // The only item that changes every second.
                    Texto {
                        objectName: "reloj"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: pagina.estado.hora
                        font.pixelSize: 52 * Tema.escala
                        font.weight: Font.Black
                        color: Colores.texto
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "Hora actual: " + text
                    }

                    Texto {
                        objectName: "lineaHorario"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: pagina.estado.lineaHorario
                        color: Colores.textoSecundario
                    }

                    AreaAccion {
                        id: accion
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        estado: pagina.estado

                        function contiene(item) {
                            for (let i = item; i; i = i.parent)
                                if (i === accion)
                                    return true
                            return false
                        }
                    }

                    Desactualizado {
                        objectName: "checarDesactualizado"
                        Layout.fillWidth: true
                        texto: pagina.estado.lineaDesactualizada
                        ocupado: pagina.estado.ocupado
                        onActualizar: pagina.estado.cargar()
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Cifra {
                    id: cifraEstado
                    objectName: "cifraEstado"
                    etiqueta: "Estado de hoy"
                    valor: pagina.estado.estadoEtiqueta
                    color: pagina.estado.conEstado ? pagina.estado.estadoColor : Colores.textoSecundario
                }
                Cifra {
                    objectName: "cifraTiempo"
                    etiqueta: "Tiempo trabajado"
                    valor: pagina.estado.tiempoTrabajado
                }
            }

            TarjetaRegistros {
                Layout.fillWidth: true
                estado: pagina.estado
            }

            Texto {
                Layout.topMargin: 8
                text: "Mis últimos registros"
                font.pixelSize: 17 * Tema.escala
                font.weight: Font.Bold
                color: Colores.texto
                encabezado: true
                Accessible.name: text
            }
            Texto {
                objectName: "sinHistorial"
                visible: pagina.estado.historial.length === 0
                text: "Aún no hay registros."
                color: Colores.textoSecundario
            }
            ColumnaDeLista {
                spacing: Tema.estilo.espacioTarjeta
                Repeater {
                    model: pagina.estado.historial
                    Tarjeta {
                        id: item
                        required property var modelData
                        required property int index
                        objectName: "historial" + index
                        width: parent.width
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.titulo + ". " + modelData.subtitulo + ". " + modelData.etiqueta
                            + (modelData.tiempo !== "" ? ". " + modelData.tiempo : "")

                        RowLayout {
                            width: parent.width
                            spacing: 10
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Texto {
                                    objectName: "titulo"
                                    text: item.modelData.titulo
                                    font.weight: Font.Bold
                                    color: Colores.texto
                                }
                                Texto {
                                    objectName: "subtitulo"
                                    Layout.fillWidth: true
                                    wrapMode: Text.Wrap
                                    text: item.modelData.subtitulo
                                    font.pixelSize: 13 * Tema.escala
                                    color: Colores.textoSecundario
                                }
                            }
                            ColumnLayout {
                                spacing: 2
                                Texto {
                                    objectName: "etiqueta"
                                    Layout.alignment: Qt.AlignRight
                                    text: item.modelData.etiqueta
                                    font.weight: Font.Bold
                                    color: item.modelData.color
                                }
                                Texto {
                                    objectName: "tiempo"
                                    Layout.alignment: Qt.AlignRight
                                    visible: text !== ""
                                    text: item.modelData.tiempo
                                    font.pixelSize: 12 * Tema.escala
                                    color: Colores.textoSecundario
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    DialogoPregunta {
        id: confirmar
        nombre: "confirmarEntrada"
        titulo: "Ya tienes un registro hoy"
        textoNo: "No, cancelar"
        textoSi: "Sí, agregar otra"
        onRespondida: si => pagina.estado.confirmacionRespondida(si)
    }
}
