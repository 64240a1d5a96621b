import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The requests tab of the shell: the strip of three tabs (leave, corrections, vacations) over
// their contents, which also change by swiping sideways. It starts on leave.
Item {
    id: pagina
    objectName: "permisosPage"

    property alias actual: contenido.currentIndex

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "tiraSolicitudes"
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignHCenter
            spacing: 0

            Repeater {
                model: [
                    { texto: "Permisos", icono: "event_note" },
                    { texto: "Corrección", icono: "edit" },
                    { texto: "Vacaciones", icono: "beach_access" }
                ]
                PestanaSolicitud {
                    required property int index
                    required property var modelData
                    objectName: "pestanaSolicitud" + index
                    text: modelData.texto
                    icono: modelData.icono
                    elegida: contenido.currentIndex === index
                    onClicked: contenido.currentIndex = index
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Colores.bordeTarjeta
        }

        SwipeView {
            id: contenido
            objectName: "contenidoSolicitudes"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            Permisos {}
            Correcciones {}
            VacacionesPage {
                embebida: true
            }
        }
    }
}
