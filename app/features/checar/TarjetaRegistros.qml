import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// Today's records as entry–exit pairs, and the meal break.
Tarjeta {
    id: tarjeta

    required property ChecarPageState estado

    objectName: "registros"

    ColumnLayout {
        width: parent.width
        spacing: 8

        Texto {
            text: "Registros de hoy"
            font.pixelSize: 13 * Tema.escala
            font.weight: Font.DemiBold
            color: Colores.textoSecundario
        }
        Texto {
            objectName: "sinRegistros"
            visible: tarjeta.estado.registros.length === 0
            text: "—"
            font.weight: Font.Bold
            color: Colores.texto
        }
        ColumnaDeLista {
            spacing: 8
            Repeater {
                model: tarjeta.estado.registros
                Flow {
                    id: linea
                    required property var modelData
                    objectName: "registro" + modelData.numero
                    width: parent.width
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Registro " + modelData.numero + ": "
                        + (modelData.conEntrada ? "entrada " + modelData.entrada : "sin entrada") + ", "
                        + (modelData.conSalida ? "salida " + modelData.salida : "en curso")

                    Texto {
                        height: 26
                        verticalAlignment: Text.AlignVCenter
                        text: "Registro " + linea.modelData.numero
                        font.pixelSize: 12 * Tema.escala
                        color: Colores.textoSecundario
                    }
                    Chip {
                        objectName: "entrada"
                        visible: linea.modelData.conEntrada
                        text: "Entrada " + linea.modelData.entrada
                        fondo: "#DCFCE7"
                        tinta: "#166534"
                    }
                    Texto {
                        objectName: "sinEntrada"
                        visible: !linea.modelData.conEntrada
                        height: 26
                        verticalAlignment: Text.AlignVCenter
                        text: "—"
                        font.weight: Font.Bold
                        color: Colores.texto
                    }
                    Texto {
                        height: 26
                        verticalAlignment: Text.AlignVCenter
                        text: "→"
                        color: Colores.textoSecundario
                    }
                    Chip {
                        objectName: "salida"
                        visible: linea.modelData.conSalida
                        text: "Salida " + linea.modelData.salida
                        fondo: "#FFEDD5"
                        tinta: "#9A3412"
                    }
                    Texto {
                        objectName: "enCurso"
                        visible: !linea.modelData.conSalida
                        height: 26
                        verticalAlignment: Text.AlignVCenter
                        text: "en curso"
                        font.pixelSize: 12 * Tema.escala
                        color: Colores.textoSecundario
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            visible: tarjeta.estado.lineaComida !== ""
            implicitHeight: 1
            color: Colores.bordeTarjeta
        }
        Texto {
            objectName: "lineaComida"
            Layout.fillWidth: true
            visible: text !== ""
            wrapMode: Text.Wrap
            text: tarjeta.estado.lineaComida
            color: Colores.texto
        }
    }

    component Chip: Rectangle {
        property alias text: etiqueta.text
        property color fondo
        property color tinta
        implicitWidth: etiqueta.implicitWidth + 20
        implicitHeight: 26
        radius: 13
        color: fondo
        Texto {
            id: etiqueta
            objectName: "chipTexto"
            anchors.centerIn: parent
            font.weight: Font.Bold
            font.pixelSize: 13 * Tema.escala
            color: parent.tinta
        }
    }
}
