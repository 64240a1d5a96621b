import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// One document as an expandable card: closed it shows whether it was accepted; opened, its full
// text and, when it can be accepted here, the accept button (or the note of when it is accepted).
Rectangle {
    id: tarjeta

    required property int index
    required property var modelData
    required property DocumentosPageState estado
    property bool abierto: false
    // A tap on the header: the owner keeps which cards are open across reloads.
    signal alternar()

    objectName: "documento" + index

    // Accepted, the list is built anew without the button pressed: the accepted card's header
    // takes the focus that was lost with it.
    Connections {
        target: tarjeta.estado
        function onAceptado() {
            const foco = tarjeta.Window.activeFocusItem
            if (tarjeta.modelData.aceptado && tarjeta.abierto
                && (!foco || !foco.visible || !foco.activeFocusOnTab))
                cabecera.forceActiveFocus()
        }
    }
    implicitHeight: columna.implicitHeight
    radius: Tema.estilo.radioTarjeta
    color: Colores.tarjeta
    border.width: 1
    border.color: Colores.bordeTarjeta

    ColumnLayout {
        id: columna
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        Pulsable {
            id: cabecera
            // Read out as expanded or collapsed.
            property bool desplegado: tarjeta.abierto
            objectName: "cabecera"
            Layout.fillWidth: true
            radio: tarjeta.radius
            text: tarjeta.modelData.titulo
            Accessible.description: tarjeta.modelData.subtitulo
            implicitHeight: filaCabecera.implicitHeight + 28
            onClicked: tarjeta.alternar()

            background: Rectangle {
                radius: tarjeta.radius
                color: cabecera.down ? Colores.navIndicador : "transparent"
            }
            contentItem: Item {
                RowLayout {
                    id: filaCabecera
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 16
                    anchors.rightMargin: 12
                    spacing: 14
                    Icono {
                        objectName: "icono"
                        nombre: tarjeta.modelData.aceptado ? "verified" : "pending_actions"
                        tamano: 26
                        color: tarjeta.modelData.aceptado ? "#15803D" : "#B45309"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Texto {
                            objectName: "titulo"
                            Layout.fillWidth: true
                            text: tarjeta.modelData.titulo
                            wrapMode: Text.Wrap
                            font.pixelSize: 15 * Tema.escala
                            font.weight: Font.ExtraBold
                            color: Colores.texto
                        }
                        Texto {
                            objectName: "subtitulo"
                            Layout.fillWidth: true
                            text: tarjeta.modelData.subtitulo
                            wrapMode: Text.Wrap
                            font.pixelSize: 13 * Tema.escala
                            color: Colores.textoSecundario
                        }
                    }
                    Icono {
                        nombre: "expand_more"
                        tamano: 24
                        color: Colores.textoSecundario
                        rotation: tarjeta.abierto ? 180 : 0
                        Behavior on rotation { NumberAnimation { duration: 150 } }
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "contenido"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            visible: tarjeta.abierto
            spacing: 12

            Texto {
                objectName: "texto"
                Layout.fillWidth: true
                text: tarjeta.modelData.texto
                wrapMode: Text.Wrap
                lineHeightMode: Text.ProportionalHeight
                lineHeight: 1.45
                color: Colores.texto
                activeFocusOnTab: tarjeta.abierto
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            BotonLleno {
                objectName: "aceptar"
                visible: !tarjeta.modelData.aceptado && tarjeta.modelData.puedeAceptar
                text: "He leído y acepto"
                textoOcupado: "Guardando…"
                ocupado: tarjeta.estado.guardando
                onClicked: tarjeta.estado.aceptarConvenio()
            }
            Texto {
                objectName: "notaPrimeraEntrada"
                Layout.fillWidth: true
                visible: !tarjeta.modelData.aceptado && !tarjeta.modelData.puedeAceptar
                text: "Este acuerdo se acepta al registrar tu primera entrada o salida."
                wrapMode: Text.Wrap
                font.pixelSize: 12.5 * Tema.escala
                color: Colores.textoSecundario
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
