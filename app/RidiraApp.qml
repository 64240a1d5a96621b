import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Asistelo

// The root application: theme, text scale and the page box around the root gate.
// It stays hidden until the entry has restored what the gate needs.
ApplicationWindow {
    id: app
    objectName: "ridiraApp"

    // The host shows the window once this turns true.
    readonly property bool listo: entrada.estado !== Entrada.Cargando
    // Room kept under the notices for what floats at the bottom of the shown view (a bar).
    property real margenAviso: 0

    title: "Asistelo"
    x: 10
    y: 10
    width: 520
    height: 900
    visible: false
    color: Colores.fondo
    font.pixelSize: 14 * Tema.escala
    // The toolkit's own texts (pickers, tooltips) follow US English; the app's are Spanish literals.
    locale: Qt.locale("en_US")

    Material.theme: Tema.oscuro ? Material.Dark : Material.Light
    Material.primary: Colores.primario
    Material.accent: Colores.primario
    Material.background: Colores.fondo
    Material.foreground: Colores.texto

    Entrada {
        id: entrada
        Component.onCompleted: iniciar()
    }

    // With reminders on and an icon in the notification area, closing leaves the app there.
    onClosing: close => {
        if (Recordatorios.alCerrar()) {
            close.accepted = false
            app.hide()
        }
    }
    Connections {
        target: Recordatorios
        function onMostrarVentana() {
            if (app.visibility === Window.Minimized)
                app.showNormal()
            else
                app.show()
            app.raise()
            app.requestActivate()
        }
    }

    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: Qt.quit()
    }

    // On wide windows the page keeps a phone's width, centred on the page colour.
    Item {
        id: caja
        objectName: "caja"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Tema.anchoContenido(app.width)
        clip: width < app.width

        Loader {
            anchors.fill: parent
            // The keyboard focus goes down to the view that is shown.
            focus: true
            sourceComponent: entrada.estado === Entrada.Lista ? raiz
                           : entrada.estado === Entrada.Fallo ? fallo : null
        }

        Aviso { margenInferior: app.margenAviso }
    }

    Component {
        id: raiz
        Raiz {}
    }
    Component {
        id: fallo
        EstadoError {
            texto: entrada.error
            onReintentar: entrada.iniciar()
        }
    }
}
