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

    // Keeps the card with the keyboard focus in sight.
    Desplazable {
        id: lista
        objectName: "listaAvisos"
        anchors.fill: parent
        visible: pagina.vista === AvisosPageState.Vacia || pagina.vista === AvisosPageState.Lista
        contentHeight: columna.implicitHeight + 32
        // Pulled past the top far enough, the list reloads when let go.
        boundsBehavior: Flickable.DragOverBounds
        readonly property bool tirado: verticalOvershoot < -72
        onDragEnded: if (tirado) estadoAvisos.cargar()
        ScrollIndicator.vertical: ScrollIndicator {}

        Keys.onPressed: evento => {
            if (evento.key === Qt.Key_F5) {
                estadoAvisos.cargar()
                evento.accepted = true
            }
        }

        BusyIndicator {
            objectName: "recargandoAvisos"
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(4, -lista.verticalOvershoot / 2 - height / 2)
            visible: estadoAvisos.recargando || lista.verticalOvershoot < -24
            running: estadoAvisos.recargando
            opacity: estadoAvisos.recargando || lista.tirado ? 1 : 0.5
            Accessible.name: "Actualizando avisos"
        }

        ColumnLayout {
            id: columna
            x: (lista.width - width) / 2
            y: 16
            width: Math.min(lista.width - 32, 560)
            spacing: Tema.estilo.espacioTarjeta

            Desactualizado {
                objectName: "avisosDesactualizado"
                Layout.fillWidth: true
                texto: estadoAvisos.lineaDesactualizada
                ocupado: estadoAvisos.recargando
                onActualizar: estadoAvisos.cargar()
            }

            Texto {
                objectName: "sinAvisos"
                Layout.fillWidth: true
                Layout.topMargin: 120 - 16
                visible: pagina.vista === AvisosPageState.Vacia
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Tu empresa no ha publicado avisos."
                color: Colores.textoSecundario
                font.pixelSize: 15 * Tema.escala
            }

            ColumnaDeLista {
                spacing: Tema.estilo.espacioTarjeta
                Repeater {
                    model: estadoAvisos.avisos
                    TarjetaAviso {
                        width: parent.width
                        onClicked: estadoAvisos.marcarLeido(index)
                    }
                }
            }
        }
    }
}
