import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// "Mis documentos": the agreements with the employer, each readable in full, as a page over the shell.
Page {
    id: pagina
    objectName: "documentosPage"
    // Its name for screen readers.
    Accessible.name: header.titulo

    // The way back; whoever opened the page closes it.
    signal volver()

    readonly property int vista: estadoDocumentos.vista
    // The open cards by position: a reload (after an acceptance) keeps them open.
    property var abiertos: ({})

    background: Rectangle { color: Colores.fondo }
    header: BarraPagina {
        titulo: "Mis documentos"
        onVolver: pagina.volver()
    }
    Keys.onEscapePressed: pagina.volver()

    DocumentosPageState {
        id: estadoDocumentos
        onMensaje: texto => mensaje.mostrar(texto)
    }

    BusyIndicator {
        objectName: "cargandoDocumentos"
        anchors.centerIn: parent
        visible: pagina.vista === DocumentosPageState.Cargando
        running: visible
        Accessible.name: "Cargando tus documentos"
    }

    EstadoError {
        anchors.fill: parent
        visible: pagina.vista === DocumentosPageState.Error
        texto: estadoDocumentos.error
        onReintentar: estadoDocumentos.reintentar()
    }

    Desplazable {
        id: lista
        objectName: "listaDocumentos"
        anchors.fill: parent
        visible: pagina.vista === DocumentosPageState.Lista
        contentHeight: columna.implicitHeight + 32 + (mensaje.visible ? mensaje.height : 0)
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: columna
            x: (lista.width - width) / 2
            y: 16
            width: Math.min(lista.width - 32, 560)
            spacing: Tema.estilo.espacioTarjeta

            Texto {
                objectName: "introDocumentos"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Estos son los documentos que aceptas con tu empresa. Puedes leerlos cuando quieras."
                color: Colores.textoSecundario
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ColumnaDeLista {
                spacing: Tema.estilo.espacioTarjeta
                Repeater {
                    model: estadoDocumentos.documentos
                    TarjetaDocumento {
                        width: parent.width
                        estado: estadoDocumentos
                        abierto: pagina.abiertos[index] === true
                        onAlternar: {
                            const a = Object.assign({}, pagina.abiertos)
                            a[index] = !abierto
                            pagina.abiertos = a
                        }
                    }
                }
            }
        }
    }

    BarraMensaje {
        id: mensaje
    }
}
