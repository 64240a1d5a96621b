import QtQuick
import QtQuick.Controls
import Asistelo

// The root gate: sign-in, PIN lock or home, each built afresh when the gate switches.
Item {
    id: raiz
    objectName: "raiz"

    property alias estado: estado

    RaizState { id: estado }

    Lifecycle {
        ventana: raiz.Window.window
        onPausada: estado.alPausar()
        onReanudada: estado.alReanudar()
    }

    Loader {
        id: vista
        objectName: "vista"
        anchors.fill: parent
        sourceComponent: estado.vista === "pin" ? pin : estado.vista === "home" ? home : login
    }

    Component {
        id: login
        LoginPage { onEntrar: estado.entrar() }
    }
    Component {
        id: pin
        PinPage {
            modo: ModoPin.Desbloquear
            onListo: estado.listo()
            onUsarPassword: estado.usarPassword()
        }
    }
    Component {
        id: home
        HomePage { onSalir: estado.salir() }
    }
}
