import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// Step `correo`: the address to which the code goes.
ColumnLayout {
    id: paso
    required property LoginPageState estado
    spacing: 14

    Encabezado {
        icono: "mail"
        titulo: "Primera vez u olvidé mi contraseña"
        subtitulo: "Te enviamos un código de 6 dígitos a tu correo."
    }
    Texto {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: "Escribe el correo que tu empresa tiene registrado. Al entrar, crearás tu contraseña."
        color: Colores.texto
    }
    CampoTexto {
        objectName: "correo"
        Layout.topMargin: 6
        focus: true
        etiqueta: "Correo electrónico"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        text: paso.estado.correo
        onTextChanged: paso.estado.correo = text
        onAccepted: paso.estado.pedirCodigo()
    }
    BotonLleno {
        objectName: "enviarCodigo"
        text: "Enviarme el código"
        textoOcupado: "Enviando…"
        ocupado: paso.estado.ocupado
        onClicked: paso.estado.pedirCodigo()
    }
    BotonTexto {
        objectName: "yaTengo"
        text: "Ya tengo contraseña"
        enabled: !paso.estado.ocupado
        onClicked: paso.estado.yaTengoPassword()
    }
}
