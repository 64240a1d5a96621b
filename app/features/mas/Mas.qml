import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The more menu: who is signed in, the secondary screens, the theme, the PIN, the password,
// the sign-out and the version.
Item {
    id: menu
    objectName: "mas"

    required property MasState estado

    // The shell's confirmed sign-out.
    signal salir()
    // Opens a page over the shell.
    signal abrir(Component pagina)
    // The worker deleted their account from the about screen: the shell signs out without asking.
    signal cuentaEliminada()

    component Entrada: EntradaMenu {
        // The screen this entry opens; without one (a screen still to come) it shows disabled.
        property Component pagina: null
        enabled: pagina !== null
        onClicked: menu.abrir(pagina)
    }

    // The list scrolls as a whole and keeps the entry with the keyboard focus in sight.
    Desplazable {
        id: lista
        anchors.fill: parent
        contentHeight: columna.implicitHeight + 32
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: columna
            x: (lista.width - width) / 2
            y: 16
            width: Math.min(lista.width - 32, 560)
            spacing: Tema.estilo.espacioTarjeta

            Rectangle {
                objectName: "tarjetaPersona"
                Layout.fillWidth: true
                implicitHeight: persona.implicitHeight + 32
                radius: Tema.estilo.radioTarjeta
                color: Colores.tarjeta
                border.width: 1
                border.color: Colores.bordeTarjeta
                Accessible.role: Accessible.StaticText
                Accessible.name: Api.nombre
                Accessible.description: Api.empresa

                RowLayout {
                    id: persona
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 16
                    spacing: 14
                    CuadroIcono {
                        implicitWidth: 52
                        radius: width / 2
                        color: Colores.navy
                        icono: "person"
                        tamanoIcono: 30
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Texto {
                            objectName: "nombre"
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: Api.nombre
                            font.pixelSize: 17 * Tema.escala
                            font.weight: Font.ExtraBold
                            color: Colores.texto
                        }
                        Texto {
                            objectName: "empresa"
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: Api.empresa
                            color: Colores.textoSecundario
                        }
                    }
                }
            }

            Entrada {
                objectName: "credencial"
                pagina: Component { CredencialPage {} }
                icono: "badge"
                text: "Mi credencial"
                subtitulo: "Tu credencial digital de empleado"
            }
            Entrada {
                objectName: "miTrabajo"
                pagina: Component { MiTrabajoPage {} }
                icono: "place"
                text: "Mi centro y horario"
                subtitulo: "Dónde trabajas y a qué hora"
            }
            Entrada {
                objectName: "vacaciones"
                pagina: Component { VacacionesPage {} }
                icono: "beach_access"
                text: "Mis vacaciones"
                subtitulo: "Periodo, saldo y solicitudes"
            }
            Entrada {
                objectName: "documentos"
                pagina: Component { DocumentosPage {} }
                icono: "assignment_turned_in"
                text: "Mis documentos"
                subtitulo: "Acuerdo de registro y confidencialidad"
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Math.max(64, filaTema.implicitHeight + 20)
                radius: Tema.estilo.radioTarjeta
                color: Colores.tarjeta
                border.width: 1
                border.color: Colores.bordeTarjeta

                RowLayout {
                    id: filaTema
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 18
                    anchors.rightMargin: 8
                    spacing: 16
                    Icono {
                        nombre: "dark_mode"
                        tamano: 24
                        color: Colores.icono
                    }
                    Texto {
                        Layout.fillWidth: true
                        text: "Tema oscuro"
                        font.pixelSize: 15 * Tema.escala
                        font.weight: Font.Bold
                        color: Colores.texto
                    }
                    Switch {
                        id: interruptor
                        objectName: "temaOscuro"
                        // Follows the theme however it changes; a tap asks for the other one.
                        checkable: false
                        checked: Tema.oscuro
                        Accessible.name: "Tema oscuro"
                        Accessible.checkable: true
                        Accessible.checked: Tema.oscuro
                        Accessible.onPressAction: interruptor.clicked()
                        Accessible.onToggleAction: interruptor.clicked()
                        Keys.onReturnPressed: interruptor.clicked()
                        Keys.onEnterPressed: interruptor.clicked()
                        onClicked: Tema.alternarModo()
                        // Its label is the text beside it.
                        contentItem: Item {}
                        // Drawn here: the style's pale knob vanishes on a white card.
                        indicator: Rectangle {
                            implicitWidth: 46
                            implicitHeight: 26
                            x: interruptor.leftPadding
                            y: (interruptor.height - height) / 2
                            radius: height / 2
                            color: interruptor.checked ? Colores.primario : Colores.bordeCampo
                            Behavior on color { ColorAnimation { duration: 120 } }
                            Rectangle {
                                width: 20
                                height: 20
                                radius: 10
                                y: 3
                                x: interruptor.checked ? parent.width - width - 3 : 3
                                color: "white"
                                border.width: interruptor.checked ? 0 : 1
                                border.color: Qt.rgba(0, 0, 0, 0.15)
                                Behavior on x { NumberAnimation { duration: 120 } }
                            }
                        }
                        AnilloFoco {
                            radio: 16
                        }
                    }
                }
            }

            EntradaMenu {
                objectName: "pinAcceso"
                icono: "pin"
                text: "PIN de acceso"
                subtitulo: menu.estado.subtituloPin
                onClicked: menu.estado.opcionesPin()
            }
            EntradaMenu {
                objectName: "cambiarPassword"
                icono: "lock"
                text: "Cambiar contraseña"
                subtitulo: "Pon una nueva contraseña"
                onClicked: {
                    const dialogo = dialogoPassword.createObject(menu)
                    dialogo.open()
                }
            }
            Entrada {
                objectName: "acercaDe"
                pagina: Component {
                    AcercaPage { onCuentaEliminada: menu.cuentaEliminada() }
                }
                icono: "info"
                text: "Acerca de"
                subtitulo: "Versión, términos, privacidad y eliminar cuenta"
            }
            EntradaMenu {
                objectName: "cerrarSesion"
                icono: "logout"
                colorIcono: Colores.error
                colorTitulo: Colores.error
                chevron: false
                text: "Cerrar sesión"
                onClicked: menu.salir()
            }

            VersionPie {
                Layout.fillWidth: true
                Layout.topMargin: 4
                version: menu.estado.version
            }
        }
    }

    // The standard message bar, along the bottom of the menu.
    Rectangle {
        objectName: "mensajeMenu"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: textoMensaje.implicitHeight + 28
        visible: menu.estado.mensaje !== ""
        color: Colores.avisoInfo
        // Announced as it appears.
        Accessible.role: Accessible.Notification
        Accessible.name: menu.estado.mensaje

        Texto {
            id: textoMensaje
            objectName: "mensajeMenuTexto"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 16
            wrapMode: Text.Wrap
            text: menu.estado.mensaje
            color: "white"
        }
    }

    OpcionesPin {
        id: opciones
        estado: menu.estado
    }
    Connections {
        target: menu.estado
        function onPedirOpcionesPin() { opciones.open() }
    }

    Component {
        id: dialogoPassword
        CambiarPassword {
            onActualizada: menu.estado.passwordActualizada()
        }
    }
}
