pragma Singleton
import QtQuick
import Asistelo

// The current theme's colours, eased over 200 ms whenever the light/dark mode changes.
QtObject {
    readonly property var e: Tema.estilo

    property color primario: e.primario
    property color fondo: e.fondo
    property color barra: e.barra
    property color tarjeta: e.tarjeta
    property color bordeTarjeta: e.bordeTarjeta
    property color texto: e.texto
    property color textoSecundario: e.textoSecundario
    property color icono: e.icono
    property color navFondo: e.navFondo
    property color navIconoInactivo: e.navIconoInactivo

    readonly property color naranja: e.naranja
    readonly property color naranjaClaro: e.naranjaClaro
    readonly property color navy: e.navy
    readonly property color error: e.error
    readonly property color exito: e.exito
    readonly property color avisoInfo: e.avisoInfo
    readonly property color bordeCampo: e.bordeCampo
    readonly property color navIndicador: e.navIndicador

    Behavior on primario { ColorAnimation { duration: 200 } }
    Behavior on fondo { ColorAnimation { duration: 200 } }
    Behavior on barra { ColorAnimation { duration: 200 } }
    Behavior on tarjeta { ColorAnimation { duration: 200 } }
    Behavior on bordeTarjeta { ColorAnimation { duration: 200 } }
    Behavior on texto { ColorAnimation { duration: 200 } }
    Behavior on textoSecundario { ColorAnimation { duration: 200 } }
    Behavior on icono { ColorAnimation { duration: 200 } }
    Behavior on navFondo { ColorAnimation { duration: 200 } }
    Behavior on navIconoInactivo { ColorAnimation { duration: 200 } }
}
