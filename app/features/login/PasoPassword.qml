import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// Step `password`: e-mail and password.
ColumnLayout {
    id: paso
    required property LoginPageState estado
    spacing: 14

    Encabezado {
        icono: "person"
        titulo: "Entra a tu portal"
        subtitulo: "Ingresa con tu correo y tu contraseña"
    }
    CampoTexto {
        objectName: "correo"
        Layout.topMargin: 6
        focus: true
        etiqueta: "Correo electrónico"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        text: paso.estado.correo
        onTextChanged: paso.estado.correo = text
    }
    CampoTexto {
        objectName: "password"
        etiqueta: "Contraseña"
        conOjo: true
        nombreOjo: "verPassword"
        textoOjo: paso.estado.ayudaVerPassword
        mostrar: paso.estado.verPassword
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        text: paso.estado.password
        onTextChanged: paso.estado.password = text
        onAlternarOjo: paso.estado.alternarVerPassword()
        // Stays active while busy: a second sign-in may run alongside the first.
        onAccepted: paso.estado.entrarConPassword()
    }
    BotonLleno {
        objectName: "entrar"
        text: "Entrar"
        textoOcupado: "Entrando…"
        ocupado: paso.estado.ocupado
        onClicked: paso.estado.entrarConPassword()
    }
    RowLayout {
        Layout.topMargin: 2
        spacing: 12
        Rectangle { Layout.fillWidth: true; height: 1; color: Colores.bordeTarjeta }
        Texto { text: "o"; color: Colores.textoSecundario }
        Rectangle { Layout.fillWidth: true; height: 1; color: Colores.bordeTarjeta }
    }
    Boton {
        id: primeraVez
        objectName: "primeraVez"
        Layout.fillWidth: true
        text: "Primera vez u olvidé mi contraseña"
        enabled: !paso.estado.ocupado
        topInset: 0
        bottomInset: 0
        leftPadding: 14
        rightPadding: 10
        topPadding: 14
        bottomPadding: 14
        background: Rectangle {
            radius: 12
            color: Qt.rgba(1, 0x79 / 255, 0, primeraVez.down ? 0.16 : 0.08)
        }
        contentItem: RowLayout {
            spacing: 12
            opacity: primeraVez.enabled ? 1 : 0.5
            Icono { nombre: "refresh"; tamano: 22; color: Colores.primario }
            Texto {
                Layout.fillWidth: true
                text: primeraVez.text
                wrapMode: Text.Wrap
                font.weight: Font.DemiBold
                color: Colores.texto
                Accessible.ignored: true
            }
            Icono { nombre: "chevron_right"; tamano: 22; color: Colores.textoSecundario }
        }
        onClicked: paso.estado.primeraVez()
    }
}
