import QtQuick
import QtQuick.Controls
import Asistelo

// The root gate: sign-in, PIN lock or home, each built afresh when the gate switches.
Item {
    id: raiz
    objectName: "raiz"

    RaizState {
        id: puerta
        onAvisar: texto => Tema.aviso(texto, true)
    }

    Lifecycle {
        ventana: raiz.Window.window
        onPausada: puerta.alPausar()
        onReanudada: puerta.alReanudar()
        onPrimerPlanoCambio: delante => puerta.primerPlano(delante)
    }

    // Only the view shown is read: the PIN lock and the home shell, with every screen behind it,
    // are loaded when the gate first turns to them, not before the first frame.
    Loader {
        id: vista
        objectName: "vista"
        anchors.fill: parent
        // Each new view takes the keyboard focus, so a screen reader follows the switch.
        focus: true
        source: puerta.vista === "pin" ? "features/pin/PinPage.qml"
              : puerta.vista === "home" ? "features/home/HomePage.qml" : "features/login/LoginPage.qml"
        onLoaded: {
            item.focus = true
            if (item.enfocarPrimero)
                item.enfocarPrimero()
            if (puerta.motivo !== "" && item.mostrarMotivo)
                item.mostrarMotivo(puerta.motivo, puerta.motivoError)
        }
    }

    Connections {
        target: vista.item
        ignoreUnknownSignals: true
        function onEntrar() { puerta.entrar() }
        function onListo() { puerta.listo() }
        function onUsarPassword() { puerta.usarPassword() }
        function onSalir() { puerta.salir() }
        function onCuentaEliminada() { puerta.cuentaEliminada() }
    }
}
