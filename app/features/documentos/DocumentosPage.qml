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
        desplazable: lista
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

    ListaDesplazable {
        id: lista
        objectName: "listaDocumentos"
        anchors.fill: parent
        visible: pagina.vista === DocumentosPageState.Lista
        spacing: Tema.estilo.espacioTarjeta
        ScrollIndicator.vertical: ScrollIndicator {}

        readonly property real ancho: Math.min(width - 32, 560)

        header: Item {
            width: lista.width
            height: intro.implicitHeight + 16 + (lista.count > 0 ? lista.spacing : 0)
            Texto {
                id: intro
                objectName: "introDocumentos"
                x: (lista.width - width) / 2
                y: 16
                width: lista.ancho
                wrapMode: Text.Wrap
                text: "Estos son los documentos que aceptas con tu empresa. Puedes leerlos cuando quieras."
                color: Colores.textoSecundario
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        model: estadoDocumentos.filas
        delegate: TarjetaDocumento {
            x: (lista.width - width) / 2
            width: lista.ancho
            estado: estadoDocumentos
            abierto: pagina.abiertos[index] === true
            onAlternar: {
                const a = Object.assign({}, pagina.abiertos)
                a[index] = !abierto
                pagina.abiertos = a
            }
            Component.onCompleted: lista.colocar(this)
        }
        footer: Item {
            width: lista.width
            height: 16 + (nota.visible ? nota.implicitHeight + lista.spacing : 0) + (mensaje.visible ? mensaje.height : 0)
            Texto {
                id: nota
                objectName: "notaDocumentos"
                x: (lista.width - width) / 2
                y: lista.spacing
                width: lista.ancho
                visible: text !== ""
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: estadoDocumentos.nota
                font.pixelSize: 13 * Tema.escala
                color: Colores.textoSecundario
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    BarraMensaje {
        id: mensaje
    }
}
