import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The employer choice: one option per employer, in a list that scrolls when they do not fit
// in the window. The keyboard focus starts on the first option; Tab, Shift+Tab and the arrows
// move it, Space or Enter (or the accessibility press action) choose, and an outside click or
// Escape dismisses.
Dialog {
    id: dialogo
    required property LoginPageState estado
    property var empresas: []

    objectName: "elegirEmpresa"
    title: "¿En qué empresa trabajas?"
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 360, 400)
    // Within the window, whatever the number of options.
    height: Math.min(implicitHeight, parent ? parent.height - 48 : implicitHeight)
    padding: 8
    topPadding: 4
    contentHeight: lista.contentHeight

    // Darkens the page in both themes (the dark style's default dim lightens it).
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }

    background: Rectangle {
        radius: Tema.estilo.radioTarjeta
        color: Colores.tarjeta
    }
    header: Texto {
        text: dialogo.title
        padding: 24
        bottomPadding: 12
        wrapMode: Text.Wrap
        font.pixelSize: 18 * Tema.escala
        font.weight: Font.Bold
        color: Colores.texto
        // The dialog carries it as its name.
        Accessible.ignored: true
    }

    // Before the coming-in: an arrow pressed meanwhile already moves from the first option,
    // and is not undone once the dialog is open.
    onAboutToShow: {
        lista.currentIndex = 0
        lista.positionViewAtBeginning()
    }
    onOpened: if (!lista.activeFocus) lista.forceActiveFocus()
    // Closing without a choice is a dismissal; after a choice this does nothing.
    onClosed: estado.descartarEleccion()

    ListView {
        id: lista
        objectName: "opciones"
        anchors.fill: parent
        clip: true
        focus: true
        model: dialogo.empresas
        keyNavigationEnabled: true
        boundsBehavior: Flickable.StopAtBounds
        // Always shown when the options do not all fit, so the worker knows there are more.
        ScrollBar.vertical: ScrollBar { policy: lista.contentHeight > lista.height + 4 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }

        delegate: Boton {
            id: opcion
            required property int index
            required property string modelData
            objectName: "opcion" + index
            width: ListView.view.width
            text: modelData
            flat: true
            // The current option holds the focus within the list.
            focus: ListView.isCurrentItem
            anilloConFoco: true
            // Inside the option: the list clips what lies outside it.
            anilloFuera: -2
            topInset: 0
            bottomInset: 0
            radioFoco: 8
            leftPadding: 16
            rightPadding: 16
            topPadding: 14
            bottomPadding: 14
            contentItem: RowLayout {
                spacing: 14
                Icono { nombre: "business"; tamano: 22; color: Colores.icono }
                Texto {
                    Layout.fillWidth: true
                    text: opcion.modelData
                    wrapMode: Text.Wrap
                    color: Colores.texto
                    Accessible.ignored: true
                }
            }
            // Tab walks the options like the arrows, also into those not yet drawn.
            Keys.onTabPressed: opcion.ListView.view.incrementCurrentIndex()
            Keys.onBacktabPressed: opcion.ListView.view.decrementCurrentIndex()
            onActiveFocusChanged: if (activeFocus) ListView.view.currentIndex = index
            onClicked: {
                dialogo.estado.elegirOpcion(index)
                dialogo.close()
            }
        }
    }
}
