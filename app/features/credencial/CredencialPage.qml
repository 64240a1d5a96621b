import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// "Mi credencial": the digital employee ID card, as a page over the shell.
Page {
    id: pagina
    objectName: "credencialPage"
    // Its name for screen readers.
    Accessible.name: header.titulo

    // The way back; whoever opened the page closes it.
    signal volver()

    readonly property int vista: estadoCredencial.vista

    background: Rectangle { color: Colores.fondo }
    header: BarraPagina {
        titulo: "Mi credencial"
        desplazable: lista
        onVolver: pagina.volver()
    }
    Keys.onEscapePressed: pagina.volver()

    CredencialPageState {
        id: estadoCredencial
    }

    BusyIndicator {
        objectName: "cargandoCredencial"
        anchors.centerIn: parent
        visible: pagina.vista === CredencialPageState.Cargando
        running: visible
        Accessible.name: "Cargando tu credencial"
    }

    EstadoError {
        anchors.fill: parent
        visible: pagina.vista === CredencialPageState.Error
        texto: estadoCredencial.error
        onReintentar: estadoCredencial.reintentar()
    }

    Desplazable {
        id: lista
        objectName: "listaCredencial"
        anchors.fill: parent
        visible: pagina.vista === CredencialPageState.Credencial
        contentHeight: columna.implicitHeight + 32
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: columna
            x: (lista.width - width) / 2
            y: 16
            width: Math.min(lista.width - 32, 460)
            spacing: 14

            Rectangle {
                objectName: "tarjetaCredencial"
                Layout.fillWidth: true
                implicitHeight: banda.height + cuerpo.implicitHeight + 40
                radius: 20
                color: Tema.oscuro ? Colores.tarjeta : "white"
                border.width: 1
                border.color: Tema.oscuro ? Colores.bordeTarjeta : "#E5E7EB"
                clip: true

                Rectangle {
                    id: banda
                    objectName: "banda"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 1
                    height: filaBanda.implicitHeight + 32
                    radius: 19
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#0B1D33" }
                        GradientStop { position: 1; color: "#0F2742" }
                    }
                    // Square lower corners: the band meets the body in a straight line.
                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: parent.radius
                        color: "#0F2742"
                    }

                    RowLayout {
                        id: filaBanda
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 16
                        spacing: 12
                        Rectangle {
                            objectName: "cajaLogo"
                            visible: estadoCredencial.logo.toString() !== ""
                            implicitWidth: 70
                            implicitHeight: 34
                            radius: 6
                            color: "white"
                            Image {
                                anchors.fill: parent
                                anchors.margins: 3
                                source: estadoCredencial.logo
                                fillMode: Image.PreserveAspectFit
                                Accessible.role: Accessible.Graphic
                                Accessible.name: "Logo de " + estadoCredencial.empresa
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Texto {
                                text: "CREDENCIAL DE EMPLEADO"
                                font.pixelSize: 11 * Tema.escala
                                font.weight: Font.Bold
                                font.letterSpacing: 1.6
                                color: Qt.rgba(1, 1, 1, 0.7)
                            }
                            Texto {
                                objectName: "empresaCredencial"
                                Layout.fillWidth: true
                                text: estadoCredencial.empresa
                                wrapMode: Text.Wrap
                                font.pixelSize: 17 * Tema.escala
                                font.weight: Font.Bold
                                color: "white"
                            }
                        }
                    }
                }

                ColumnLayout {
                    id: cuerpo
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: banda.bottom
                    anchors.margins: 20
                    spacing: 10

                    Avatar {
                        objectName: "avatarCredencial"
                        Layout.alignment: Qt.AlignHCenter
                        radio: 54
                        foto: estadoCredencial.foto
                        iniciales: estadoCredencial.iniciales
                        color: "#E2E8F0"
                    }
                    Texto {
                        objectName: "nombreCredencial"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: estadoCredencial.nombre
                        wrapMode: Text.Wrap
                        font.pixelSize: 22 * Tema.escala
                        font.weight: Font.Bold
                        color: Colores.texto
                    }
                    Texto {
                        objectName: "puestoCredencial"
                        Layout.fillWidth: true
                        visible: estadoCredencial.puesto !== ""
                        horizontalAlignment: Text.AlignHCenter
                        text: estadoCredencial.puesto
                        wrapMode: Text.Wrap
                        font.weight: Font.Bold
                        color: Colores.icono
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        Layout.bottomMargin: 4
                        implicitHeight: 1
                        color: Colores.bordeTarjeta
                    }
                    ColumnaDeLista {
                        spacing: 10
                        Repeater {
                            model: estadoCredencial.filas
                            RowLayout {
                                required property var modelData
                                required property int index
                                objectName: "fila" + index
                                width: parent.width
                                spacing: 8
                                Accessible.role: Accessible.StaticText
                                Accessible.name: modelData.etiqueta + ": " + modelData.valor
                                Texto {
                                    Layout.preferredWidth: 120
                                    text: modelData.etiqueta
                                    wrapMode: Text.Wrap
                                    font.pixelSize: 12.5 * Tema.escala
                                    color: Colores.textoSecundario
                                    Accessible.ignored: true
                                }
                                Texto {
                                    objectName: "valor"
                                    Layout.fillWidth: true
                                    text: modelData.valor
                                    wrapMode: Text.Wrap
                                    font.weight: Font.Bold
                                    color: Colores.texto
                                    Accessible.ignored: true
                                }
                            }
                        }
                    }
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 8
                        implicitWidth: 150 + 2 * 8
                        implicitHeight: implicitWidth
                        radius: 12
                        color: "white"
                        border.width: 1
                        border.color: "#E5E7EB"
                        Image {
                            objectName: "qr"
                            anchors.centerIn: parent
                            width: 150
                            height: 150
                            source: estadoCredencial.qr
                            smooth: false
                            mipmap: false
                            Accessible.role: Accessible.Graphic
                            Accessible.name: "Código QR de tu credencial"
                            Accessible.description: "Contiene: " + estadoCredencial.contenidoQr.split("|").filter(t => t !== "" && t !== "EMP").join(", ")
                        }
                    }
                }
            }

            Texto {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Es tu credencial digital de empleado. Si tu empresa te entregó una impresa, es la misma información."
                font.pixelSize: 12.5 * Tema.escala
                color: Colores.textoSecundario
            }
        }
    }
}
