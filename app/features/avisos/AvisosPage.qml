import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The company's notices: a spinner, the load-error view, the empty text or the cards. The list
// reloads when pulled down (or with F5) and keeps what it shows when a reload fails.
Item {
    id: pagina
    objectName: "avisosPage"

    // The unread count after each load and each confirmed read.
    signal sinLeer(int cuantos)

    AvisosPageState {
        id: estadoAvisos
        onSinLeer: cuantos => pagina.sinLeer(cuantos)
    }

    readonly property int vista: estadoAvisos.vista

    BusyIndicator {
        objectName: "cargandoAvisos"
        anchors.centerIn: parent
        visible: pagina.vista === AvisosPageState.Cargando
        running: visible
        Accessible.name: "Cargando avisos"
    }

    EstadoError {
        anchors.fill: parent
        visible: pagina.vista === AvisosPageState.Error
        texto: estadoAvisos.error
        onReintentar: estadoAvisos.reintentar()
    }

    // Builds only the cards on screen and keeps the one with the keyboard focus in sight.
    ListaDesplazable {
        id: lista
        objectName: "listaAvisos"
        anchors.fill: parent
        visible: pagina.vista === AvisosPageState.Vacia || pagina.vista === AvisosPageState.Lista
        spacing: Tema.estilo.espacioTarjeta
        // Pulled past the top far enough, the list reloads when let go.
        boundsBehavior: Flickable.DragOverBounds
        readonly property bool tirado: verticalOvershoot < -72
        onDragEnded: if (tirado) estadoAvisos.cargar()
        ScrollIndicator.vertical: ScrollIndicator {}

        readonly property real ancho: Math.min(width - 32, 560)

        Keys.onPressed: evento => {
            if (evento.key === Qt.Key_F5) {
                estadoAvisos.cargar()
                evento.accepted = true
            }
        }

        header: Item {
            width: lista.width
            height: 16 + (desactualizado.visible ? desactualizado.height + 8 : 0)
                    + (sinAvisos.visible ? sinAvisos.implicitHeight + 120 - 16 : 0)

            BusyIndicator {
                objectName: "recargandoAvisos"
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.max(4, -lista.verticalOvershoot / 2 - height / 2)
                visible: estadoAvisos.recargando || lista.verticalOvershoot < -24
                running: estadoAvisos.recargando
                opacity: estadoAvisos.recargando || lista.tirado ? 1 : 0.5
                Accessible.name: "Actualizando avisos"
            }

            Desactualizado {
                id: desactualizado
                objectName: "avisosDesactualizado"
                x: (lista.width - width) / 2
                y: 16
                width: lista.ancho
                height: implicitHeight
                texto: estadoAvisos.lineaDesactualizada
                ocupado: estadoAvisos.recargando
                onActualizar: estadoAvisos.cargar()
            }

            Texto {
                id: sinAvisos
                objectName: "sinAvisos"
                x: (lista.width - width) / 2
                y: 120
                width: lista.ancho
                visible: pagina.vista === AvisosPageState.Vacia
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Tu empresa no ha publicado avisos."
                color: Colores.textoSecundario
                font.pixelSize: 15 * Tema.escala
            }
        }
        model: estadoAvisos.avisos
        delegate: TarjetaAviso {
            x: (lista.width - width) / 2
            width: lista.ancho
            onClicked: estadoAvisos.marcarLeido(index)
            Component.onCompleted: lista.colocar(this)
        }
        footer: Item {
            width: lista.width
            height: 16 + (nota.visible ? nota.implicitHeight + lista.spacing : 0)
            Texto {
                id: nota
                objectName: "notaAvisos"
                x: (lista.width - width) / 2
                y: lista.spacing
                width: lista.ancho
                visible: text !== ""
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: estadoAvisos.nota
                font.pixelSize: 13 * Tema.escala
                color: Colores.textoSecundario
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
