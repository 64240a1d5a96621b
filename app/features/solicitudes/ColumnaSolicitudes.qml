import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// A request tab's scrolling column: its form on top, then the heading and the cards of the
// requests. Pulled down (or F5) it reloads.
Desplazable {
    id: lista

    required property var estado
    property string titulo: "Mis solicitudes"
    property bool conPildora: true
    default property alias formulario: arriba.data

    contentHeight: columna.implicitHeight + 32
    boundsBehavior: Flickable.DragOverBounds
    readonly property bool tirado: verticalOvershoot < -72
    onDragEnded: if (tirado) estado.cargar()
    ScrollIndicator.vertical: ScrollIndicator {}

    Keys.onPressed: evento => {
        if (evento.key === Qt.Key_F5) {
            lista.estado.cargar()
            evento.accepted = true
        }
    }

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(4, -lista.verticalOvershoot / 2 - height / 2)
        visible: lista.verticalOvershoot < -24
        running: visible
        opacity: lista.tirado ? 1 : 0.5
        Accessible.name: "Actualizando"
    }

    ColumnLayout {
        id: columna
        x: (lista.width - width) / 2
        y: 16
        width: Math.min(lista.width - 32, 560)
        spacing: Tema.estilo.espacioTarjeta

        ColumnLayout {
            id: arriba
            Layout.fillWidth: true
            spacing: Tema.estilo.espacioTarjeta
        }
        Texto {
            objectName: "tituloLista"
            Layout.topMargin: 8
            visible: lista.estado.solicitudes.length > 0
            text: lista.titulo
            font.pixelSize: 16 * Tema.escala
            font.weight: Font.Bold
            color: Colores.texto
            encabezado: true
            Accessible.name: text
        }
        ColumnaDeLista {
            spacing: Tema.estilo.espacioTarjeta
            Repeater {
                model: lista.estado.solicitudes
                TarjetaSolicitud {
                    width: parent.width
                    conPildora: lista.conPildora
                    onCancelar: id => lista.estado.cancelar(id)
                }
            }
        }
    }
}
