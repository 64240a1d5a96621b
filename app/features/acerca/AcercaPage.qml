import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// "Acerca de Asistelo": the update offer, the installed version, the legal pages on the maker's
// web site and the deletion of the worker's own account, as a page over the shell.
Page {
    id: pagina
    objectName: "acercaPage"
    // Its name for screen readers.
    Accessible.name: header.titulo

    // The way back; whoever opened the page closes it.
    signal volver()
    // The account is gone: the shell signs out without asking.
    signal cuentaEliminada()

    background: Rectangle { color: Colores.fondo }
    header: BarraPagina {
        titulo: "Acerca de Asistelo"
        desplazable: lista
        onVolver: pagina.volver()
    }
    Keys.onEscapePressed: pagina.volver()

    AcercaPageState {
        id: estadoAcerca
        onMensaje: texto => mensaje.mostrar(texto)
    }

    Desplazable {
        id: lista
        objectName: "listaAcerca"
        anchors.fill: parent
        contentHeight: columna.implicitHeight + 32 + (mensaje.visible ? mensaje.height : 0)
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: columna
            x: (lista.width - width) / 2
            y: 16
            width: Math.min(lista.width - 32, 560)
            spacing: Tema.estilo.espacioTarjeta

            TarjetaActualizacion {}

            Rectangle {
                objectName: "tarjetaVersion"
                Layout.fillWidth: true
                implicitHeight: Math.max(64, filaVersion.implicitHeight + 24)
                radius: Tema.estilo.radioTarjeta
                color: Colores.tarjeta
                border.width: 1
                border.color: Colores.bordeTarjeta
                Accessible.role: Accessible.StaticText
                Accessible.name: "Versión de la app"
                Accessible.description: estadoAcerca.version

                RowLayout {
                    id: filaVersion
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 18
                    anchors.rightMargin: 12
                    spacing: 16
                    Icono {
                        nombre: "info"
                        tamano: 24
                        color: Colores.icono
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Texto {
                            Layout.fillWidth: true
                            text: "Versión de la app"
                            font.pixelSize: 15 * Tema.escala
                            font.weight: Font.Bold
                            color: Colores.texto
                        }
                        Texto {
                            objectName: "version"
                            Layout.fillWidth: true
                            text: estadoAcerca.version
                            font.pixelSize: 13 * Tema.escala
                            color: Colores.textoSecundario
                        }
                    }
                }
            }

            Tarjeta {
                objectName: "tarjetaAtajos"
                Layout.fillWidth: true
                ColumnLayout {
                    width: parent.width
                    spacing: 6
                    Texto {
                        text: "Atajos de teclado"
                        font.pixelSize: 15 * Tema.escala
                        font.weight: Font.Bold
                        color: Colores.texto
                        encabezado: true
                        Accessible.name: text
                    }
                    Repeater {
                        model: estadoAcerca.atajos
                        RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.teclas + ": " + modelData.accion
                            Texto {
                                Layout.preferredWidth: 80 * Tema.escala
                                text: modelData.teclas
                                font.weight: Font.DemiBold
                                color: Colores.texto
                                Accessible.ignored: true
                            }
                            Texto {
                                Layout.fillWidth: true
                                text: modelData.accion
                                color: Colores.textoSecundario
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }

            EntradaMenu {
                objectName: "terminos"
                icono: "gavel"
                text: "Términos y condiciones"
                subtitulo: "Cómo se usa Asistelo"
                onClicked: estadoAcerca.abrir(AcercaPageState.Terminos)
            }
            EntradaMenu {
                objectName: "privacidad"
                icono: "shield"
                text: "Aviso de privacidad"
                subtitulo: "Qué datos se guardan y para qué"
                onClicked: estadoAcerca.abrir(AcercaPageState.Privacidad)
            }
            EntradaMenu {
                objectName: "comoEliminar"
                icono: "help_outline"
                text: "Cómo eliminar mi cuenta"
                subtitulo: "Instrucciones en el sitio web"
                onClicked: estadoAcerca.abrir(AcercaPageState.EliminarCuenta)
            }
            EntradaMenu {
                objectName: "eliminarCuenta"
                Layout.topMargin: 8
                icono: "delete_forever"
                colorIcono: Colores.error
                colorTitulo: Colores.error
                text: "Eliminar mi cuenta"
                subtitulo: "Quita tu acceso a esta app"
                onClicked: dialogoEliminar.createObject(pagina).open()
            }
        }
    }

    BarraMensaje {
        id: mensaje
    }

    Component {
        id: dialogoEliminar
        EliminarCuenta {
            onEliminada: pagina.cuentaEliminada()
        }
    }
}
