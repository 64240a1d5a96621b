import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The floating bottom bar: five entries of equal width with thin dividers between them. The
// current entry is drawn in brand orange with an underline; "Avisos" carries the unread badge.
Rectangle {
    id: barra
    objectName: "barraInferior"

    required property HomePageState estado

    implicitHeight: 70
    radius: 22
    color: Colores.navFondo
    border.width: 1
    border.color: Colores.bordeTarjeta

    readonly property var entradas: [
        { etiqueta: "Inicio", icono: "home" },
        { etiqueta: "Checar", icono: "check_circle" },
        { etiqueta: "Solicitudes", icono: "calendar_month" },
        { etiqueta: "Avisos", icono: "notifications" },
        { etiqueta: "Más", icono: "more_horiz" }
    ]

    RowLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        Repeater {
            model: barra.entradas

            // A tab button, so screen readers hear a page tab (a control's own role wins over
            // one set in QML once accessibility starts).
            TabButton {
                id: entrada
                required property int index
                required property var modelData
                readonly property bool actual: barra.estado.actual === index
                readonly property color tinta: actual ? Colores.naranja : Colores.navIconoInactivo
                readonly property bool conInsignia: index === HomePageState.Avisos && barra.estado.insignia !== ""

                objectName: "pestana" + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                // Equal widths, whatever the labels.
                Layout.preferredWidth: 1
                text: modelData.etiqueta
                checkable: false
                checked: actual
                padding: 0
                topInset: 0
                bottomInset: 0
                focusPolicy: Qt.StrongFocus
                // As the app's buttons do (a tab button cannot derive from them).
                Accessible.name: text
                Accessible.onPressAction: entrada.clicked()
                Keys.onReturnPressed: entrada.clicked()
                Keys.onEnterPressed: entrada.clicked()
                Accessible.description: index === HomePageState.Avisos ? barra.estado.descripcionAvisos : ""
                Accessible.selectable: true
                Accessible.selected: actual
                onClicked: barra.estado.irA(index)

                background: Rectangle {
                    radius: barra.radius
                    color: entrada.down ? Colores.navIndicador : "transparent"
                }
                AnilloFoco {
                    anchors.margins: 2
                    radio: 16
                }

                contentItem: Item {
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 8
                        spacing: 2

                        Icono {
                            anchors.horizontalCenter: parent.horizontalCenter
                            nombre: entrada.modelData.icono
                            tamano: 26
                            color: entrada.tinta

                            Rectangle {
                                objectName: "insignia"
                                visible: entrada.conInsignia
                                x: parent.width - 8
                                y: -4
                                height: 18
                                width: Math.max(height, cuenta.implicitWidth + 10)
                                radius: height / 2
                                color: Colores.error
                                border.width: 1.5
                                border.color: Colores.navFondo
                                Texto {
                                    id: cuenta
                                    objectName: "insigniaTexto"
                                    anchors.centerIn: parent
                                    text: barra.estado.insignia
                                    color: "white"
                                    font.pixelSize: 11
                                    font.weight: Font.Bold
                                }
                            }
                        }
                        Texto {
                            objectName: "etiqueta"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: entrada.text
                            maximumLineCount: 1
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 8
                            font.pixelSize: 11 * Tema.escala
                            font.weight: entrada.actual ? Font.ExtraBold : Font.DemiBold
                            color: entrada.tinta
                        }
                    }
                    Rectangle {
                        objectName: "subrayado"
                        visible: entrada.actual
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 4
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 26
                        height: 3
                        radius: 1.5
                        color: Colores.naranja
                    }
                }

                Rectangle {
                    visible: entrada.index > 0
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: 1
                    height: parent.height * 0.5
                    color: Colores.bordeTarjeta
                }
            }
        }
    }
}
