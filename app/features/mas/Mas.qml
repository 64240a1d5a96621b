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

            FilaInterruptor {
                nombre: "temaOscuro"
                icono: "dark_mode"
                text: "Tema oscuro"
                activo: Tema.oscuro
                onAlternar: Tema.alternarModo()
            }
            FilaInterruptor {
                nombre: "inicioConSesion"
                icono: "login"
                text: "Abrir al iniciar sesión"
                activo: menu.estado.inicioConSesion
                onAlternar: menu.estado.alternarInicioConSesion()
            }
            FilaInterruptor {
                nombre: "recordatorios"
                icono: "notifications"
                text: "Recordatorios para checar"
                activo: Recordatorios.activo
                onAlternar: Recordatorios.alternar()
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
