import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// One notice: the kind's icon, the title and, while unread, the "Nuevo" pill and a wide border;
// the body, the event line and when it was published. A tap marks it read.
Pulsable {
    id: tarjeta

    required property int index
    required property string titulo
    required property string cuerpo
    required property bool esEvento
    required property bool nuevo
    required property string lineaEvento
    required property string publicado
    required property string descripcion

    objectName: "aviso" + index
    implicitHeight: columna.implicitHeight + 32
    radio: 16
    // Told apart from the unread border, of the icon's colour: wider, orange and clear of the card.
    anilloFuera: 6
    colorAnillo: Colores.naranja
    grosorAnillo: 3
    text: titulo
    Accessible.description: descripcion

    background: Rectangle {
        objectName: "bordeAviso"
        radius: tarjeta.radio
        color: tarjeta.down ? Qt.tint(Colores.tarjeta, Colores.navIndicador) : Colores.tarjeta
        border.width: tarjeta.nuevo ? 2 : 1
        border.color: tarjeta.nuevo ? Colores.icono : Colores.bordeTarjeta
    }

    contentItem: Item {
        ColumnLayout {
            id: columna
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Icono {
                    objectName: "tipo"
                    Layout.alignment: Qt.AlignTop
                    nombre: tarjeta.esEvento ? "event" : "campaign"
                    tamano: 22
                    color: Colores.icono
                }
                Texto {
                    objectName: "titulo"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: tarjeta.titulo
                    font.pixelSize: 16 * Tema.escala
                    font.weight: Font.ExtraBold
                    color: Colores.texto
                }
                Rectangle {
                    objectName: "nuevo"
                    Layout.alignment: Qt.AlignTop
                    visible: tarjeta.nuevo
                    implicitWidth: pastilla.implicitWidth + 16
                    implicitHeight: pastilla.implicitHeight + 6
                    radius: height / 2
                    color: Colores.navy
                    Texto {
                        id: pastilla
                        anchors.centerIn: parent
                        text: "Nuevo"
                        color: "white"
                        font.pixelSize: 11 * Tema.escala
                        font.weight: Font.Bold
                    }
                }
            }
            Texto {
                objectName: "cuerpo"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: tarjeta.cuerpo
                color: Colores.texto
            }
            Texto {
                objectName: "lineaEvento"
                Layout.fillWidth: true
                visible: tarjeta.lineaEvento !== ""
                wrapMode: Text.Wrap
                text: tarjeta.lineaEvento
                font.pixelSize: 12 * Tema.escala
                color: Colores.textoSecundario
            }
            Texto {
                objectName: "publicado"
                Layout.fillWidth: true
                text: tarjeta.publicado
                font.pixelSize: 12 * Tema.escala
                color: Colores.textoSecundario
            }
        }
    }
}
