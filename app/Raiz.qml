import QtQuick
import QtQuick.Controls
import Asistelo

// The root gate: sign-in, PIN lock or home, each built afresh when the gate switches.
Item {
    id: raiz
    objectName: "raiz"

    RaizState { id: puerta }

    Lifecycle {
        ventana: raiz.Window.window
        onPausada: puerta.alPausar()
        onReanudada: puerta.alReanudar()
    }

    Loader {
        id: vista
        objectName: "vista"
        anchors.fill: parent
        // Each new view takes the keyboard focus, so a screen reader follows the switch.
        focus: true
        sourceComponent: puerta.vista === "pin" ? pin : puerta.vista === "home" ? home : login
    }

    Component {
        id: login
        LoginPage {
            focus: true
            onEntrar: puerta.entrar()
        }
    }
    Component {
        id: pin
        PinPage {
            focus: true
            modo: ModoPin.Desbloquear
            onListo: puerta.listo()
            onUsarPassword: puerta.usarPassword()
        }
    }
    Component {
        id: home
        HomePage {
            focus: true
            onSalir: puerta.salir()
        }
    }
}
