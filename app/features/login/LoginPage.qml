import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The sign-in screen: header band, the employer's brand card, the card of the current step,
// the message line and the reassurance band at the bottom. The keyboard focus starts in the
// first field of each step; the message line is announced to screen readers as it appears.
Page {
    id: pagina
    objectName: "loginPage"

    signal entrar()

    // The employer choice, once it was first asked for.
    property QtObject eleccion: null

    // Why the worker is here without having signed out (the gate tells).
    function mostrarMotivo(texto, error) {
        if (error)
            estadoLogin.avisar(texto)
        else
            estadoLogin.confirmar(texto)
    }

    focus: true
    // Its name for screen readers.
    Accessible.name: "Iniciar sesión"

    background: Rectangle { color: Colores.fondo }

    LoginPageState {
        id: estadoLogin
        onEntrar: pagina.entrar()
        onPedirEmpresa: empresas => {
            // Read and made the first time it is needed: most workers have one employer.
            if (!pagina.eleccion)
                pagina.eleccion = Qt.createComponent("ElegirEmpresa.qml").createObject(pagina, { estado: estadoLogin })
            pagina.eleccion.empresas = empresas
            pagina.eleccion.open()
        }
        onMensajeChanged: mensaje.mostrar(estadoLogin.mensaje)
        onPasoChanged: paso.mostrar()
        onMarcaChanged: marca.mostrar()
    }

    Cabecera {
        id: cabecera
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
    }

    Desplazable {
        id: desplazable
        anchors.top: cabecera.bottom
        anchors.bottom: banda.visible ? banda.top : parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        contentHeight: columna.implicitHeight + 40
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: columna
            y: 20
            x: (desplazable.width - width) / 2
            width: Math.min(desplazable.width - 32, 480)
            spacing: Tema.estilo.espacioTarjeta

            // Read and built only when the employer has a brand to show.
            Loader {
                id: marca
                function mostrar() {
                    if (estadoLogin.hayMarca && !item)
                        setSource("TarjetaMarca.qml", { estado: estadoLogin })
                    else if (!estadoLogin.hayMarca)
                        source = ""
                }
                Layout.fillWidth: true
                visible: item !== null
                Component.onCompleted: mostrar()
            }

            Rectangle {
                objectName: "tarjetaPaso"
                Layout.fillWidth: true
                implicitHeight: paso.implicitHeight + 48
                radius: Tema.estilo.radioTarjeta
                color: Colores.tarjeta
                border.width: 1
                border.color: Colores.bordeTarjeta

                Loader {
                    id: paso
                    // Each step is read when it is first shown: the first frame needs only one.
                    function mostrar() {
                        setSource(["PasoPassword.qml", "PasoCorreo.qml", "PasoCodigo.qml", "PasoNuevaPass.qml"][estadoLogin.paso],
                                  { estado: estadoLogin })
                    }
                    objectName: "paso"
                    anchors.fill: parent
                    anchors.margins: 24
                    // Each step takes the keyboard focus in its first field.
                    focus: true
                    Component.onCompleted: mostrar()
                }
            }

            Anuncio {
                id: mensaje
                objectName: "mensaje"
                Layout.fillWidth: true
                Layout.topMargin: 4
                color: estadoLogin.mensajeError ? Colores.error : Colores.exito
            }
        }
    }

    Rectangle {
        id: banda
        objectName: "seguro"
        visible: !Qt.inputMethod.visible
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.margins: 16
        width: Math.min(parent.width - 32, 480)
        height: filaBanda.implicitHeight + 24
        radius: 14
        color: Colores.barra

        RowLayout {
            id: filaBanda
            anchors.centerIn: parent
            spacing: 10
            Icono { nombre: "shield"; tamano: 20; color: "white" }
            Texto { text: "Tu información está segura"; color: "white"; font.weight: Font.DemiBold }
        }
    }
}
