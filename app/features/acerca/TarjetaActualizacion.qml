import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Asistelo

// The update offer on a light green card, redrawn at every change of the updater: the new
// version, then the button or the download's progress, the note and the last failure in red.
// Without an offer it takes no space.
Rectangle {
    id: tarjeta
    objectName: "tarjetaActualizacion"

    Layout.fillWidth: true
    visible: Actualizador.hayOferta
    implicitHeight: visible ? contenido.implicitHeight + 32 : 0
    radius: Tema.estilo.radioTarjeta
    color: Tema.oscuro ? Qt.rgba(Colores.exito.r, Colores.exito.g, Colores.exito.b, 0.16) : "#E8F7EE"
    border.width: 1
    border.color: Qt.rgba(Colores.exito.r, Colores.exito.g, Colores.exito.b, 0.45)

    ColumnLayout {
        id: contenido
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        RowLayout {
            spacing: 12
            Icono {
                nombre: "file_download"
                tamano: 26
                color: Colores.exito
            }
            Texto {
                objectName: "textoOferta"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: Actualizador.textoOferta
                font.pixelSize: 15 * Tema.escala
                font.weight: Font.Bold
                color: Colores.texto
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        ProgressBar {
            id: progreso
            objectName: "progresoActualizacion"
            Layout.fillWidth: true
            visible: Actualizador.instalando
            value: Actualizador.progreso
            indeterminate: Actualizador.progresoIndeterminado
            Material.accent: Colores.exito
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Descargando la actualización"
        }
        BotonLleno {
            objectName: "actualizarAhora"
            visible: !Actualizador.instalando
            focoAlOcultar: progreso
            text: "Actualizar ahora"
            icono: "file_download"
            colorFondo: Colores.exito
            onClicked: Actualizador.instalar()
        }
        Texto {
            objectName: "notaActualizacion"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Se descarga, se verifica su huella de seguridad y se instala. La app se vuelve a abrir sola."
            font.pixelSize: 12 * Tema.escala
            color: Colores.textoSecundario
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        // Announced as it appears.
        Anuncio {
            objectName: "fallaActualizacion"
            Layout.fillWidth: true
            text: Actualizador.falla
            color: Colores.error
            etiqueta.horizontalAlignment: Text.AlignLeft
            etiqueta.font.weight: Font.Bold
        }
    }
}
