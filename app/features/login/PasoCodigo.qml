import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// Step `codigo`: the 6-digit code from the e-mail.
ColumnLayout {
    id: paso
    required property LoginPageState estado
    spacing: 14

    Encabezado {
        icono: "pin"
        titulo: "Código de 6 dígitos"
        subtitulo: "Revísalo en tu correo; también en spam."
    }
    CampoTexto {
        objectName: "codigo"
        Layout.topMargin: 6
        focus: true
        nombreAccesible: "Código de 6 dígitos"
        horizontalAlignment: TextInput.AlignHCenter
        placeholderText: "······"
        maximumLength: 6
        inputMethodHints: Qt.ImhDigitsOnly
        font.pixelSize: 26 * Tema.escala
        font.weight: Font.Bold
        font.letterSpacing: 10
        text: paso.estado.codigo
        onTextChanged: paso.estado.codigo = text
        onAccepted: paso.estado.verificarCodigo()
    }
    BotonLleno {
        objectName: "verificar"
        text: "Entrar"
        textoOcupado: "Verificando…"
        ocupado: paso.estado.ocupado
        onClicked: paso.estado.verificarCodigo()
    }
    BotonTexto {
        objectName: "otroCorreo"
        text: "Usar otro correo"
        enabled: !paso.estado.ocupado
        onClicked: paso.estado.usarOtroCorreo()
    }
}
