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

    Flickable {
        id: lista
        objectName: "listaAvisos"
        anchors.fill: parent
        visible: pagina.vista === AvisosPageState.Vacia || pagina.vista === AvisosPageState.Lista
        contentWidth: width
        contentHeight: columna.implicitHeight + 32
        clip: true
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

            Label {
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

            Repeater {
                model: estadoAvisos.avisos
                TarjetaAviso {
                    Layout.fillWidth: true
                    onClicked: estadoAvisos.marcarLeido(index)
                    onActiveFocusChanged: if (activeFocus) pagina.mostrar(this)
                }
            }
        }
    }

    // Keeps the card that has the keyboard focus in view.
    function mostrar(item) {
        const y = item.mapToItem(lista.contentItem, 0, 0).y
        if (y < lista.contentY)
            lista.contentY = Math.max(0, y - 12)
        else if (y + item.height > lista.contentY + lista.height)
            lista.contentY = Math.min(lista.contentHeight - lista.height, y + item.height - lista.height + 12)
    }
}
