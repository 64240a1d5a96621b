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
    readonly property var hojas: [
        { texto: "Permisos", icono: "event_note" },
        { texto: "Corrección", icono: "edit" },
        { texto: "Vacaciones", icono: "beach_access" }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // A tab list: Tab stops at the chosen tab only, the arrows move along the strip.
        RowLayout {
            id: tira
            objectName: "tiraSolicitudes"
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignHCenter
            spacing: 0
            Accessible.role: Accessible.PageTabList
            Accessible.name: "Solicitudes"

            function elegir(indice) {
                const i = (indice + pestanas.count) % pestanas.count
                pestanas.itemAt(i).forceActiveFocus(Qt.TabFocusReason)
                contenido.currentIndex = i
            }

            Repeater {
                id: pestanas
                model: pagina.hojas
                PestanaSolicitud {
                    required property int index
                    required property var modelData
                    objectName: "pestanaSolicitud" + index
                    text: modelData.texto
                    icono: modelData.icono
                    elegida: contenido.currentIndex === index
                    // Off the Tab order once it is neither chosen nor focused (Qt refuses to take
                    // the focused item out of it).
                    focusPolicy: elegida || activeFocus ? Qt.StrongFocus : Qt.ClickFocus
                    onClicked: contenido.currentIndex = index
                    Keys.onLeftPressed: tira.elegir(index - 1)
                    Keys.onRightPressed: tira.elegir(index + 1)
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
                            tira.elegir(event.key === Qt.Key_Home ? 0 : pestanas.count - 1)
                            event.accepted = true
                        }
                    }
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
            // Tab goes into the shown form, never to the swipe itself, which would only hand the
            // focus to its current page (it takes Tab whatever its focus policy says).
            focusPolicy: Qt.NoFocus
            activeFocusOnTab: false
            // To the reader, the shown form, named by its tab (not a second strip of tabs).
            Accessible.role: Accessible.Grouping
            Accessible.name: pagina.hojas[currentIndex].texto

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
