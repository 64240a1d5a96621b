import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The registration agreement, which the worker accepts once before the clock is offered. It
// reloads, as the day does, when pulled down or with F5.
Desplazable {
    id: vista

    required property ChecarPageState estado

    objectName: "vistaAcuerdo"
    contentHeight: tarjeta.implicitHeight + 32
    boundsBehavior: Flickable.DragOverBounds
    onDragEnded: if (verticalOvershoot < -72) vista.estado.cargar()
    Keys.onPressed: evento => {
        if (evento.key === Qt.Key_F5) {
            vista.estado.cargar()
            evento.accepted = true
        }
    }

    Tarjeta {
        id: tarjeta
        x: (vista.width - width) / 2
        y: 16
        width: Math.min(vista.width - 32, 560)

        ColumnLayout {
            width: parent.width
            spacing: 14

            Texto {
                objectName: "acuerdoTitulo"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Acuerdo de registro de jornada"
                font.pixelSize: 18 * Tema.escala
                font.weight: Font.Bold
                color: Colores.texto
                encabezado: true
                Accessible.name: text
            }
            Desactualizado {
                objectName: "acuerdoDesactualizado"
                Layout.fillWidth: true
                texto: vista.estado.lineaDesactualizada
                ocupado: vista.estado.ocupado
                onActualizar: vista.estado.cargar()
            }
            Texto {
                objectName: "acuerdoTexto"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: vista.estado.acuerdoTexto
                color: Colores.texto
                lineHeight: 1.15
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            CheckBox {
                id: casilla
                objectName: "acuerdoCasilla"
                Layout.fillWidth: true
                text: "Acepto que mi jornada se registre de forma electrónica"
                checked: vista.estado.acuerdoMarcado
                onToggled: vista.estado.acuerdoMarcado = checked
                focusPolicy: Qt.StrongFocus
                Accessible.name: text
                Accessible.onPressAction: toggle(), toggled()
                Accessible.onToggleAction: toggle(), toggled()
                contentItem: Texto {
                    leftPadding: casilla.indicator.width + casilla.spacing
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    text: casilla.text
                    color: Colores.texto
                }
                AnilloFoco {
                    radio: 8
                    visible: casilla.visualFocus
                }
            }
            BotonLleno {
                objectName: "continuarAcuerdo"
                text: "Continuar"
                textoOcupado: "Enviando…"
                ocupado: vista.estado.ocupado
                enabled: vista.estado.acuerdoMarcado && vista.estado.accionesActivas
                onClicked: vista.estado.aceptarAcuerdo()
            }
        }
    }
}
