import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The leave tab: the form for a leave or sick-leave request and the worker's leave requests.
// The form shows at once; the list fills in when it loads.
Item {
    id: pestana
    objectName: "permisosTab"

    property alias estado: estadoPermisos

    PermisosState {
        id: estadoPermisos
        // Shown: in the current sub-tab of the shown shell tab.
        mostrada: pestana.visible && pestana.enabled
    }

    ColumnaSolicitudes {
        anchors.fill: parent
        objectName: "listaPermisos"
        estado: estadoPermisos

        Tarjeta {
            Layout.fillWidth: true

            ColumnLayout {
                width: parent.width
                spacing: 12

                Texto {
                    Layout.fillWidth: true
                    text: "Pide un permiso o avisa una incapacidad"
                    wrapMode: Text.Wrap
                    font.pixelSize: 16 * Tema.escala
                    font.weight: Font.Bold
                    color: Colores.texto
                    encabezado: true
                    Accessible.name: text
                }
                Texto {
                    text: "¿Qué necesitas?"
                    font.pixelSize: 12 * Tema.escala
                    color: Colores.textoSecundario
                }
                Desplegable {
                    objectName: "tipoPermiso"
                    etiqueta: "¿Qué necesitas?"
                    model: estadoPermisos.tipos
                    currentIndex: estadoPermisos.tipo
                    enabled: !estadoPermisos.enviando
                    onActivated: indice => estadoPermisos.tipo = indice
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    BotonFecha {
                        objectName: "desdePermiso"
                        text: estadoPermisos.desdeTexto
                        enabled: !estadoPermisos.enviando
                        onClicked: {
                            selector.paraFin = false
                            selector.abrir(estadoPermisos.desde, estadoPermisos.primerDia(), estadoPermisos.ultimoDia())
                        }
                    }
                    BotonFecha {
                        objectName: "hastaPermiso"
                        text: estadoPermisos.hastaTexto
                        enabled: !estadoPermisos.enviando
                        onClicked: {
                            selector.paraFin = true
                            selector.abrir(estadoPermisos.hasta, estadoPermisos.primerDia(), estadoPermisos.ultimoDia())
                        }
                    }
                }
                AreaTexto {
                    objectName: "motivoPermiso"
                    Layout.topMargin: 6
                    etiqueta: "Motivo"
                    sugerencia: "Explica brevemente el motivo"
                    text: estadoPermisos.texto
                    // What is typed while the request goes would be wiped by its success.
                    soloLectura: estadoPermisos.enviando
                    onEditado: texto => estadoPermisos.texto = texto
                }
                BotonLleno {
                    objectName: "enviarPermiso"
                    text: "Enviar solicitud"
                    textoOcupado: "Enviando…"
                    ocupado: estadoPermisos.enviando
                    onClicked: estadoPermisos.enviar()
                }
            }
        }
    }

    SelectorFecha {
        id: selector
        property bool paraFin: false
        onElegida: dia => paraFin ? estadoPermisos.elegirHasta(dia) : estadoPermisos.elegirDesde(dia)
    }
}
