import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The requests tab of the shell: the strip of three tabs (leave, corrections, vacations) over
// their contents, which also change by swiping sideways. It starts on leave.
Item {
    id: pagina
    objectName: "permisosPage"

    // A sub-tab, built (and so loaded) the first time it is shown and kept from then on. Only
    // the current one takes the keyboard and presses: the others stay beside it for the swipe.
    component Hoja: Loader {
        readonly property bool actual: SwipeView.isCurrentItem
        // Shown too while a swipe brings it in beside the current one.
        readonly property bool asomada: actual || (contenido.contentItem.dragging
                                                   && (SwipeView.isNextItem || SwipeView.isPreviousItem))
        active: false
        enabled: actual
        onAsomadaChanged: if (asomada) active = true
        Component.onCompleted: if (asomada) active = true
    }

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

            Hoja {
                sourceComponent: Permisos {}
            }
            Hoja {
                sourceComponent: Correcciones {}
            }
            Hoja {
                sourceComponent: VacacionesPage {
                    embebida: true
                }
            }
        }
    }
}
