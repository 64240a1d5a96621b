import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// What the worker can do now, as the day record decides: the big button of the first rule that
// applies, the closed-day box, or the meal break with or without the exit below it.
ColumnLayout {
    id: area

    required property ChecarPageState estado
    // False from the end of an action until its outcome is drawn: a second Enter, or a key held
    // down, must not press the button that the new state has renamed.
    property bool asentado: true
    readonly property bool listo: estado.accionesActivas && asentado
    readonly property int accion: estado.accion
    readonly property color verde: "#15803D"
    readonly property color ambar: "#B45309"
    readonly property color naranja: "#FF7900"

    spacing: 10

    BotonGrande {
        objectName: "botonAccion"
        Layout.fillWidth: true
        visible: area.accion !== ChecarPageState.JornadaCerrada
        ocupado: area.estado.ocupado
        // Off while the day shown may not be the service's; busy, it keeps the focus instead.
        enabled: ocupado || area.estado.accionesActivas
        bloqueado: ocupado || !area.listo
        text: {
            switch (area.accion) {
            case ChecarPageState.RegresoComida: return "Regreso de comida"
            case ChecarPageState.Entrada: return "Registrar entrada"
            case ChecarPageState.SalidaComidaPendiente:
            case ChecarPageState.SalidaComidaOSalida: return "Salida a comida"
            default: return "Registrar salida"
            }
        }
        icono: {
            switch (area.accion) {
            case ChecarPageState.Entrada: return "login"
            case ChecarPageState.Salida: return "logout"
            default: return "restaurant"
            }
        }
        color: area.accion === ChecarPageState.Entrada ? area.verde
             : area.accion === ChecarPageState.Salida ? area.ambar : area.naranja
        onClicked: {
            if (area.accion === ChecarPageState.Entrada || area.accion === ChecarPageState.Salida)
                area.estado.checar()
            else
                area.estado.comida()
        }
    }

    Rectangle {
        objectName: "jornadaCerrada"
        Layout.fillWidth: true
        visible: area.accion === ChecarPageState.JornadaCerrada
        implicitHeight: textoCerrada.implicitHeight + 28
        radius: 12
        color: Qt.rgba(0x15 / 255, 0x80 / 255, 0x3D / 255, 0.12)
        Texto {
            id: textoCerrada
            objectName: "jornadaCerradaTexto"
            anchors.fill: parent
            anchors.margins: 14
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: "Ya registraste tu entrada y tu salida de hoy. ¡Buen descanso!"
            font.weight: Font.Bold
            color: Tema.oscuro ? "#86EFAC" : area.verde
        }
    }

    Texto {
        objectName: "comidaPendiente"
        Layout.fillWidth: true
        visible: area.accion === ChecarPageState.SalidaComidaPendiente
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Tu empresa pide registrar tu comida antes de la salida."
        font.pixelSize: 13 * Tema.escala
        color: Colores.textoSecundario
    }

    BotonContorno {
        objectName: "registrarSalida"
        Layout.fillWidth: true
        visible: area.accion === ChecarPageState.SalidaComidaOSalida
        enabled: area.listo
        alto: 52
        icono: "logout"
        text: "Registrar salida"
        onClicked: area.estado.checar()
    }

    Texto {
        objectName: "lineaPausa"
        Layout.fillWidth: true
        visible: text !== ""
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: area.estado.lineaPausa
        font.pixelSize: 13 * Tema.escala
        color: Colores.textoSecundario
    }

    BotonContorno {
        objectName: "escanearQr"
        Layout.fillWidth: true
        visible: area.estado.requiereQr
        enabled: !area.estado.ocupado
        alto: 50
        icono: "qr_code_scanner"
        text: "Escanear el QR del reloj"
        onClicked: area.estado.escanearQr()
    }
}
