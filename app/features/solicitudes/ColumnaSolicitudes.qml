import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// A request tab's scrolling list: its form on top, then the heading and the cards of the
// requests, built only while on screen. Pulled down (or F5) it reloads.
ListaDesplazable {
    id: lista

    required property var estado
    property string titulo: "Mis solicitudes"
    property bool conPildora: true
    default property alias formulario: arriba.data

    readonly property real ancho: Math.min(width - 32, 560)

    spacing: Tema.estilo.espacioTarjeta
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

    // The form, made with the list and moved into its header once the header is made.
    ColumnLayout {
        id: arriba
        Layout.fillWidth: true
        visible: parent !== lista.contentItem
        spacing: Tema.estilo.espacioTarjeta
    }

    header: Item {
        width: lista.width
        height: cabecera.implicitHeight + 16 + (lista.count > 0 ? lista.spacing : 0)

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(4, -lista.verticalOvershoot / 2 - height / 2)
            visible: lista.verticalOvershoot < -24
            running: visible
            opacity: lista.tirado ? 1 : 0.5
            Accessible.name: "Actualizando"
        }

        ColumnLayout {
            id: cabecera
            x: (lista.width - width) / 2
            y: 16
            width: lista.ancho
            spacing: Tema.estilo.espacioTarjeta

            Texto {
                id: tituloLista
                objectName: "tituloLista"
                Layout.topMargin: 8
                visible: lista.count > 0
                text: lista.titulo
                font.pixelSize: 16 * Tema.escala
                font.weight: Font.Bold
                color: Colores.texto
                encabezado: true
                Accessible.name: text
            }
            Component.onCompleted: {
                arriba.parent = cabecera
                Orden.antesDe(arriba, tituloLista)
            }
        }
    }
    model: estado.filas
    delegate: TarjetaSolicitud {
        x: (lista.width - width) / 2
        width: lista.ancho
        conPildora: lista.conPildora
        onCancelar: id => lista.estado.cancelar(id)
        Component.onCompleted: lista.colocar(this)
    }
    footer: Item {
        width: lista.width
        height: 16 + (nota.visible ? nota.implicitHeight + lista.spacing : 0)
        Texto {
            id: nota
            objectName: "notaSolicitudes"
            x: (lista.width - width) / 2
            y: lista.spacing
            width: lista.ancho
            visible: text !== ""
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: lista.estado.nota
            font.pixelSize: 13 * Tema.escala
            color: Colores.textoSecundario
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
