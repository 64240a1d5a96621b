import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The dashboard tab: the greeting, the way to the clock, the tiles, the pending requests and
// the latest notice. It shows as soon as the profile is in; the rest fills in as it answers.
// The list reloads when pulled down (or with F5).
Item {
    id: pagina
    objectName: "inicioPage"

    // Selects a tab of the shell: 1 attendance, 2 requests, 3 notices.
    signal irA(int indice)
    // Opens a page over the shell.
    signal abrir(Component pagina)

    property alias estado: estadoInicio
    readonly property int vista: estadoInicio.vista

    InicioPageState {
        id: estadoInicio
    }

    BusyIndicator {
        objectName: "cargandoInicio"
        anchors.centerIn: parent
        visible: pagina.vista === InicioPageState.Cargando
        running: visible
        Accessible.name: "Cargando tu inicio"
    }

    EstadoError {
        anchors.fill: parent
        visible: pagina.vista === InicioPageState.Error
        texto: estadoInicio.error
        onReintentar: estadoInicio.reintentar()
    }

    Desplazable {
        id: lista
        objectName: "panelInicio"
        anchors.fill: parent
        visible: pagina.vista === InicioPageState.Panel
        contentHeight: columna.implicitHeight + 32
        boundsBehavior: Flickable.DragOverBounds
        readonly property bool tirado: verticalOvershoot < -72
        onDragEnded: if (tirado) estadoInicio.cargar()
        ScrollIndicator.vertical: ScrollIndicator {}

        Keys.onPressed: evento => {
            if (evento.key === Qt.Key_F5) {
                estadoInicio.cargar()
                evento.accepted = true
            }
        }

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(4, -lista.verticalOvershoot / 2 - height / 2)
            visible: lista.verticalOvershoot < -24
            running: visible
            opacity: lista.tirado ? 1 : 0.5
            Accessible.name: "Actualizando tu inicio"
        }

        ColumnLayout {
            id: columna
            x: (lista.width - width) / 2
            y: 16
            width: Math.min(lista.width - 32, 560)
            spacing: Tema.estilo.espacioTarjeta

            Desactualizado {
                objectName: "inicioDesactualizado"
                Layout.fillWidth: true
                texto: estadoInicio.lineaDesactualizada
                onActualizar: estadoInicio.cargar()
            }

            Tarjeta {
                objectName: "tarjetaPerfil"
                Layout.fillWidth: true
                Accessible.role: Accessible.StaticText
                Accessible.name: "Hola, " + estadoInicio.nombre
                Accessible.description: [estadoInicio.puesto, estadoInicio.empresa].filter(t => t !== "").join(". ")

                RowLayout {
                    width: parent.width
                    spacing: 12

                    Avatar {
                        objectName: "avatarInicio"
                        radio: 40
                        foto: estadoInicio.foto
                        iniciales: estadoInicio.iniciales
                        color: "#FFE4CC"
                    }
                    Rectangle {
                        Layout.fillHeight: true
                        implicitWidth: 1
                        color: Colores.bordeTarjeta
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 3
                        spacing: 2
                        Texto {
                            text: "Hola,"
                            color: Colores.textoSecundario
                        }
                        Texto {
                            objectName: "nombreInicio"
                            Layout.fillWidth: true
                            text: estadoInicio.nombre
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            font.pixelSize: 20 * Tema.escala
                            font.weight: Font.Black
                            color: Colores.texto
                        }
                        Rectangle {
                            objectName: "puestoInicio"
                            visible: estadoInicio.puesto !== ""
                            Layout.maximumWidth: parent.width
                            implicitWidth: filaPuesto.implicitWidth + 16
                            implicitHeight: filaPuesto.implicitHeight + 6
                            radius: height / 2
                            color: Qt.rgba(1, 0x79 / 255, 0, 0.14)
                            RowLayout {
                                id: filaPuesto
                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, parent.width - 16)
                                spacing: 4
                                Icono {
                                    nombre: "work"
                                    tamano: 14
                                    color: Colores.icono
                                }
                                Texto {
                                    Layout.fillWidth: true
                                    text: estadoInicio.puesto
                                    elide: Text.ElideRight
                                    font.pixelSize: 12 * Tema.escala
                                    font.weight: Font.Bold
                                    color: Colores.icono
                                }
                            }
                        }
                    }
                    Rectangle {
                        Layout.fillHeight: true
                        implicitWidth: 1
                        color: Colores.bordeTarjeta
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        spacing: 2
                        Texto {
                            text: "Mi empresa"
                            color: Colores.textoSecundario
                            font.pixelSize: 12 * Tema.escala
                        }
                        Texto {
                            objectName: "empresaInicio"
                            Layout.fillWidth: true
                            text: estadoInicio.empresa
                            wrapMode: Text.WordWrap
                            // A long word shrinks to fit rather than break in two.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 10
                            maximumLineCount: 4
                            elide: Text.ElideRight
                            font.pixelSize: 14 * Tema.escala
                            font.weight: Font.Black
                            color: Colores.texto
                        }
                    }
                }
            }

            Pulsable {
                id: checar
                objectName: "tarjetaChecar"
                Layout.fillWidth: true
                radio: 18
                text: "Registrar entrada / salida"
                Accessible.description: "Marca tu checado"
                implicitHeight: filaChecar.implicitHeight + 32
                onClicked: pagina.irA(1)

                background: Rectangle {
                    radius: checar.radio
                    color: checar.down ? Qt.tint(Colores.tarjeta, Colores.navIndicador) : Colores.tarjeta
                    border.width: 1
                    border.color: Colores.bordeTarjeta
                }
                contentItem: Item {
                    RowLayout {
                        id: filaChecar
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 16
                        spacing: 12
                        Rectangle {
                            implicitWidth: 48
                            implicitHeight: 48
                            radius: 14
                            color: Qt.rgba(1, 0x79 / 255, 0, 0.14)
                            Row {
                                anchors.centerIn: parent
                                Icono { nombre: "meeting_room"; tamano: 22; color: Colores.icono }
                                Icono { nombre: "arrow_forward"; tamano: 16; color: Colores.naranja; anchors.verticalCenter: parent.verticalCenter }
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Texto {
                                Layout.fillWidth: true
                                text: checar.text
                                elide: Text.ElideRight
                                font.pixelSize: 16 * Tema.escala
                                font.weight: Font.Bold
                                color: Colores.texto
                            }
                            Texto {
                                Layout.fillWidth: true
                                text: "Marca tu checado"
                                color: Colores.textoSecundario
                            }
                        }
                        Rectangle {
                            implicitWidth: 40
                            implicitHeight: 40
                            radius: 20
                            color: Colores.naranja
                            Icono {
                                anchors.centerIn: parent
                                nombre: "arrow_forward"
                                tamano: 22
                                color: "white"
                            }
                        }
                    }
                }
            }

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 12
                rowSpacing: 12
                // Equal widths; each row as high as its taller tile.

                Mosaico {
                    objectName: "mosaicoVacaciones"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    icono: "beach_access"
                    text: "Mis vacaciones"
                    subtitulo: "Periodo, saldo y días"
                    onClicked: pagina.abrir(Qt.createComponent("../vacaciones/VacacionesPage.qml"))
                }
                Mosaico {
                    objectName: "mosaicoSolicitudes"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    icono: "assignment"
                    text: "Mis solicitudes"
                    subtitulo: "Permisos y correcciones"
                    color: "#19B89A"
                    onClicked: pagina.irA(2)
                }
                Mosaico {
                    objectName: "mosaicoCredencial"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    icono: "badge"
                    text: "Mi credencial"
                    subtitulo: "Mi gafete digital"
                    onClicked: pagina.abrir(Qt.createComponent("../credencial/CredencialPage.qml"))
                }
                Mosaico {
                    objectName: "mosaicoSoporte"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    icono: "support_agent"
                    text: "Soporte"
                    subtitulo: "Ayuda y asistencia"
                    onClicked: soporte.open()
                }
            }

            Tarjeta {
                objectName: "resumenSolicitudes"
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: 10

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Icono {
                            nombre: "bar_chart"
                            tamano: 22
                            color: Colores.icono
                        }
                        Texto {
                            Layout.fillWidth: true
                            text: "Mis solicitudes recientes"
                            elide: Text.ElideRight
                            font.pixelSize: 16 * Tema.escala
                            font.weight: Font.Bold
                            color: Colores.texto
                            encabezado: true
                            Accessible.name: text
                        }
                        BotonTexto {
                            objectName: "verTodas"
                            text: "Ver todas"
                            onClicked: pagina.irA(2)
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        CifraSolicitudes {
                            objectName: "contadorVacaciones"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            etiqueta: "Vacaciones"
                            datos: estadoInicio.vacaciones
                        }
                        CifraSolicitudes {
                            objectName: "contadorPermisos"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            etiqueta: "Permisos"
                            datos: estadoInicio.permisos
                        }
                        CifraSolicitudes {
                            objectName: "contadorCorrecciones"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            etiqueta: "Correcciones"
                            datos: estadoInicio.correcciones
                        }
                    }
                    BotonTexto {
                        objectName: "reintentarContadores"
                        Layout.alignment: Qt.AlignRight
                        visible: estadoInicio.reintentarContadores
                        text: "Reintentar"
                        icon.source: ""
                        onClicked: estadoInicio.cargar()
                        contentItem: Row {
                            spacing: 4
                            Icono { nombre: "refresh"; tamano: 18; color: Colores.primario; anchors.verticalCenter: parent.verticalCenter }
                            Texto { text: "Reintentar"; color: Colores.primario; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter; Accessible.ignored: true }
                        }
                    }
                }
            }

            Pulsable {
                id: aviso
                objectName: "ultimoAviso"
                Layout.fillWidth: true
                visible: estadoInicio.hayAviso
                radio: 16
                text: estadoInicio.avisoTitulo
                Accessible.description: estadoInicio.avisoCuerpo
                implicitHeight: filaAviso.implicitHeight + 28
                onClicked: pagina.irA(3)

                background: Rectangle {
                    radius: aviso.radio
                    color: Qt.rgba(0x0F / 255, 0x27 / 255, 0x42 / 255, aviso.down ? 0.14 : 0.08)
                    border.width: Tema.oscuro ? 1 : 0
                    border.color: Colores.bordeTarjeta
                }
                contentItem: Item {
                    RowLayout {
                        id: filaAviso
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 14
                        spacing: 12
                        Icono {
                            objectName: "tipoAviso"
                            Layout.alignment: Qt.AlignTop
                            nombre: estadoInicio.avisoEsEvento ? "event" : "campaign"
                            tamano: 24
                            color: Colores.icono
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Texto {
                                objectName: "tituloAviso"
                                Layout.fillWidth: true
                                text: estadoInicio.avisoTitulo
                                wrapMode: Text.Wrap
                                font.pixelSize: 15 * Tema.escala
                                font.weight: Font.Bold
                                color: Colores.texto
                            }
                            Texto {
                                objectName: "cuerpoAviso"
                                Layout.fillWidth: true
                                text: estadoInicio.avisoCuerpo
                                wrapMode: Text.Wrap
                                maximumLineCount: 4
                                elide: Text.ElideRight
                                color: Colores.textoSecundario
                            }
                        }
                        Icono {
                            nombre: "chevron_right"
                            tamano: 22
                            color: Colores.textoSecundario
                        }
                    }
                }
            }
        }
    }

    Diferido {
        id: soporte
        sourceComponent: HojaSoporte { estado: estadoInicio }
    }
}
