import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The full-page 4-digit PIN pad: lock screen, PIN creation or confirmation of the current PIN.
// It reports through its signals and never navigates by itself. The page holds the keyboard
// focus (named by its title for screen readers) and takes the digits and Backspace typed while
// it shows, wherever in it the focus is; the count of digits and the message line are announced.
Page {
    id: pagina
    objectName: "pinPage"

    property int modo: ModoPin.Desbloquear
    // The "Cancelar" key shows only when the owner offers a way back.
    property bool conCancelar: false

    signal listo()
    signal usarPassword()
    signal cancelar()

    background: Rectangle { color: Colores.fondo }
    focus: true
    Accessible.name: estadoPin.titulo
    Component.onCompleted: forceActiveFocus()

    // The platform's back action: refused on the lock screen, a cancel elsewhere.
    Keys.onEscapePressed: event => pagina.atras(event)
    Keys.onBackPressed: event => pagina.atras(event)
    Keys.onPressed: event => event.accepted = estadoPin.tecla(event.key, event.modifiers)
    function atras(event) {
        event.accepted = true
        if (estadoPin.puedeVolver)
            pagina.cancelar()
    }

    PinPageState {
        id: estadoPin
        modo: pagina.modo
        onListo: pagina.listo()
        onProgreso: puntos.anunciar()
    }

    Desplazable {
        id: desplazable
        anchors.fill: parent
        contentHeight: Math.max(height, columna.implicitHeight + 48)

        ColumnLayout {
            id: columna
            anchors.centerIn: parent
            spacing: 0

            CuadroIcono {
                Layout.alignment: Qt.AlignHCenter
                radius: 22
                icono: "lock"
                tamanoIcono: 36
            }
            Texto {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 16
                text: "Asistelo"
                font.pixelSize: 24 * Tema.escala
                font.weight: Font.Black
                color: Colores.texto
            }
            Texto {
                objectName: "titulo"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                text: estadoPin.titulo
                font.pixelSize: 17 * Tema.escala
                font.weight: Font.ExtraBold
                color: Colores.texto
            }
            Notificacion {
                id: puntos
                objectName: "puntos"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                implicitWidth: fila.implicitWidth
                implicitHeight: fila.implicitHeight
                Accessible.name: estadoPin.textoPuntos

                Row {
                    id: fila
                    Repeater {
                        model: 4
                        Item {
                            required property int index
                            width: 40
                            height: 20
                            Rectangle {
                                objectName: "punto" + parent.index
                                anchors.centerIn: parent
                                width: 20
                                height: 20
                                radius: 10
                                color: parent.index < estadoPin.llenos
                                       ? (estadoPin.conError ? Colores.error : Colores.naranja) : "transparent"
                                border.width: 2
                                border.color: estadoPin.conError ? Colores.error : Colores.icono
                                Behavior on color { ColorAnimation { duration: 120 } }
                                Behavior on border.color { ColorAnimation { duration: 120 } }
                            }
                        }
                    }
                }
            }
            // The line keeps its height whether or not a message shows.
            Item {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(desplazable.width - 32, 420)
                Layout.preferredHeight: 44
                Layout.topMargin: 8
                Anuncio {
                    objectName: "leyenda"
                    anchors.fill: parent
                    text: estadoPin.leyenda
                    color: estadoPin.conError ? Colores.error : Colores.texto
                }
            }
            Teclado {
                Layout.alignment: Qt.AlignHCenter
                estado: estadoPin
                conCancelar: pagina.conCancelar
                onCancelar: pagina.cancelar()
            }
            BotonTexto {
                objectName: "usarPassword"
                Layout.topMargin: 12
                visible: estadoPin.conUsarPassword
                text: "Usar mi contraseña"
                onClicked: pagina.usarPassword()
            }
        }
    }
}
