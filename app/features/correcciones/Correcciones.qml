import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Asistelo

// The corrections tab: asking for a forgotten or wrong clock entry or exit to be corrected, and
// the worker's correction requests. The form shows at once; the list fills in when it loads.
Item {
    id: pestana
    objectName: "correccionesTab"

    property alias estado: estadoCorrecciones

    CorreccionesState {
        id: estadoCorrecciones
        // Shown: in the current sub-tab of the shown shell tab.
        mostrada: pestana.visible && pestana.enabled
    }

    ColumnaSolicitudes {
        anchors.fill: parent
        objectName: "listaCorrecciones"
        estado: estadoCorrecciones
        titulo: "Mis correcciones"

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: formulario.implicitHeight + 36
            radius: 22
            color: Colores.tarjeta
            border.width: Tema.oscuro ? 1 : 0
            border.color: Colores.bordeTarjeta
            // A soft shadow under the panel.
            Rectangle {
                z: -1
                anchors.fill: parent
                anchors.topMargin: 4
                anchors.bottomMargin: -4
                radius: parent.radius
                color: Qt.rgba(0, 0, 0, Tema.oscuro ? 0.3 : 0.06)
            }

            ColumnLayout {
                id: formulario
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 18
                spacing: 14

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: 48
                        implicitHeight: 48
                        radius: 24
                        color: Qt.rgba(1, 0x79 / 255, 0, 0.14)
                        Icono {
                            anchors.centerIn: parent
                            nombre: "edit"
                            tamano: 24
                            color: Colores.naranja
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Texto {
                            Layout.fillWidth: true
                            text: "Pide que se corrija tu entrada o salida"
                            wrapMode: Text.Wrap
                            font.pixelSize: 19 * Tema.escala
                            font.weight: Font.Black
                            color: Colores.texto
                            encabezado: true
                            Accessible.name: text
                        }
                        Texto {
                            Layout.fillWidth: true
                            text: "Tu empresa la revisa; si la aprueba, aparece en tu historial como corrección."
                            wrapMode: Text.Wrap
                            font.pixelSize: 13 * Tema.escala
                            color: Colores.textoSecundario
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Colores.bordeTarjeta
                }
                Pregunta {
                    icono: "help_outline"
                    texto: "¿Qué olvidaste?"
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Icono {
                        nombre: "meeting_room"
                        tamano: 26
                        color: Tema.oscuro ? Colores.icono : Colores.navy
                    }
                    Desplegable {
                        objectName: "tipoCorreccion"
                        etiqueta: "¿Qué olvidaste?"
                        model: ["Mi entrada", "Mi salida"]
                        currentIndex: estadoCorrecciones.tipo
                        enabled: !estadoCorrecciones.enviando
                        onActivated: indice => estadoCorrecciones.tipo = indice
                        font.pixelSize: 17 * Tema.escala
                        font.weight: Font.Bold
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    CampoBoton {
                        objectName: "diaCorreccion"
                        icono: "calendar_today"
                        etiqueta: "Día"
                        valor: estadoCorrecciones.diaTexto
                        enabled: !estadoCorrecciones.enviando
                        onClicked: selectorDia.abrir(
                            estadoCorrecciones.dia, estadoCorrecciones.primerDia(), estadoCorrecciones.ultimoDia())
                    }
                    CampoBoton {
                        objectName: "horaCorreccion"
                        icono: "access_time"
                        etiqueta: "Hora"
                        valor: estadoCorrecciones.horaTexto
                        enabled: !estadoCorrecciones.enviando
                        onClicked: selectorHora.abrir(estadoCorrecciones.hora, estadoCorrecciones.minuto)
                    }
                }
                Pregunta {
                    icono: "chat_bubble_outline"
                    texto: "¿Qué pasó?"
                }
                AreaTexto {
                    objectName: "motivoCorreccion"
                    sugerencia: "Describe brevemente el motivo…"
                    text: estadoCorrecciones.texto
                    // What is typed while the request goes would be wiped by its success.
                    soloLectura: estadoCorrecciones.enviando
                    onEditado: texto => estadoCorrecciones.texto = texto
                }
                BotonLleno {
                    objectName: "enviarCorreccion"
                    implicitHeight: 58
                    icono: "send"
                    text: "Pedir corrección"
                    textoOcupado: "Enviando…"
                    ocupado: estadoCorrecciones.enviando
                    onClicked: estadoCorrecciones.enviar()
                }
            }
        }
    }

    SelectorFecha {
        id: selectorDia
        onElegida: dia => estadoCorrecciones.elegirDia(dia)
    }
    SelectorHora {
        id: selectorHora
        onElegida: (hora, minuto) => estadoCorrecciones.elegirHora(hora, minuto)
    }
}
