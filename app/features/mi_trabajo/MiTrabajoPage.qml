import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// "Mi centro y horario": where the worker works and when, as a page over the shell. Read only.
Page {
    id: pagina
    objectName: "miTrabajoPage"
    // Its name for screen readers.
    Accessible.name: header.titulo

    // The way back; whoever opened the page closes it.
    signal volver()

    readonly property int vista: estadoMiTrabajo.vista

    background: Rectangle { color: Colores.fondo }
    header: BarraPagina {
        titulo: "Mi centro y horario"
        desplazable: lista
        onVolver: pagina.volver()
    }
    Keys.onEscapePressed: pagina.volver()

    MiTrabajoPageState {
        id: estadoMiTrabajo
    }

    BusyIndicator {
        objectName: "cargandoMiTrabajo"
        anchors.centerIn: parent
        visible: pagina.vista === MiTrabajoPageState.Cargando
        running: visible
        Accessible.name: "Cargando tu centro y horario"
    }

    EstadoError {
        anchors.fill: parent
        visible: pagina.vista === MiTrabajoPageState.Error
        texto: estadoMiTrabajo.error
        onReintentar: estadoMiTrabajo.reintentar()
    }

    component Encabezado: Texto {
        Layout.fillWidth: true
        font.pixelSize: 18 * Tema.escala
        font.weight: Font.Black
        color: Colores.texto
        encabezado: true
        Accessible.name: text
    }

    component Nota: Texto {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: Colores.textoSecundario
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Desplazable {
        id: lista
        objectName: "listaMiTrabajo"
        anchors.fill: parent
        visible: pagina.vista === MiTrabajoPageState.Datos
        contentHeight: columna.implicitHeight + 32
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: columna
            x: (lista.width - width) / 2
            y: 16
            width: Math.min(lista.width - 32, 560)
            spacing: Tema.estilo.espacioTarjeta

            Tarjeta {
                objectName: "tarjetaLugar"
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: 14
                    Encabezado { text: "Mi lugar de trabajo" }
                    ColumnaDeLista {
                        spacing: 14
                        Repeater {
                            model: estadoMiTrabajo.filasEmpresa
                            FilaDato {
                                required property var modelData
                                objectName: "fila" + modelData.etiqueta
                                width: parent.width
                                icono: modelData.icono
                                etiqueta: modelData.etiqueta
                                valor: modelData.valor
                            }
                        }
                    }
                    Nota {
                        objectName: "sinCentro"
                        visible: !estadoMiTrabajo.hayCentro
                        text: "Tu empresa aún no te asignó un centro de trabajo."
                    }
                    ColumnaDeLista {
                        spacing: 14
                        Repeater {
                            model: estadoMiTrabajo.filasCentro
                            FilaDato {
                                required property var modelData
                                objectName: "fila" + modelData.etiqueta
                                width: parent.width
                                icono: modelData.icono
                                etiqueta: modelData.etiqueta
                                valor: modelData.valor
                            }
                        }
                    }
                    BotonContorno {
                        objectName: "verMapa"
                        Layout.fillWidth: true
                        visible: estadoMiTrabajo.hayMapa
                        alto: Tema.estilo.altoBotonContorno
                        icono: "map"
                        text: "Ver en el mapa"
                        onClicked: estadoMiTrabajo.verMapa()
                    }
                }
            }

            Tarjeta {
                objectName: "tarjetaHorario"
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    Encabezado { text: "Mi horario" }
                    Nota {
                        objectName: "sinHorario"
                        visible: !estadoMiTrabajo.hayHorario
                        text: "Tu empresa aún no te asignó un horario."
                    }
                    Texto {
                        objectName: "nombreHorario"
                        Layout.fillWidth: true
                        visible: estadoMiTrabajo.hayHorario
                        text: estadoMiTrabajo.horarioNombre
                        wrapMode: Text.Wrap
                        font.pixelSize: 16 * Tema.escala
                        font.weight: Font.Bold
                        color: Colores.texto
                    }
                    Nota {
                        objectName: "tolerancia"
                        visible: estadoMiTrabajo.tolerancia !== ""
                        text: estadoMiTrabajo.tolerancia
                        font.pixelSize: 13 * Tema.escala
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        visible: estadoMiTrabajo.hayHorario
                        implicitHeight: 1
                        color: Colores.bordeTarjeta
                    }
                    ColumnaDeLista {
                        spacing: 8
                        Repeater {
                            model: estadoMiTrabajo.dias
                            RowLayout {
                                required property var modelData
                                objectName: "dia" + modelData.dia
                                width: parent.width
                                spacing: 0
                                Accessible.role: Accessible.StaticText
                                Accessible.name: modelData.dia + ": " + modelData.texto
                                Texto {
                                    Layout.preferredWidth: 108
                                    text: modelData.dia
                                    font.weight: Font.DemiBold
                                    color: Colores.texto
                                    Accessible.ignored: true
                                }
                                Texto {
                                    objectName: "horas"
                                    Layout.fillWidth: true
                                    text: modelData.texto
                                    wrapMode: Text.Wrap
                                    font.weight: modelData.trabaja ? Font.Bold : Font.Normal
                                    color: modelData.trabaja ? Colores.texto : Colores.textoSecundario
                                    Accessible.ignored: true
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
