import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// Step `nuevaPass`: the password for next time, or "Ahora no".
ColumnLayout {
    id: paso
    required property LoginPageState estado
    spacing: 14

    Encabezado {
        icono: "password"
        titulo: "Crea tu contraseña"
        subtitulo: "La próxima vez entrarás sin código."
    }
    CampoTexto {
        objectName: "nuevaPassword"
        Layout.topMargin: 6
        focus: true
        etiqueta: "Nueva contraseña"
        conOjo: true
        nombreOjo: "verNueva"
        mostrar: paso.estado.verNueva
        textoOjo: paso.estado.ayudaVerNueva
        nombreOjoAccesible: paso.estado.nombreOjoNueva
        ayudaOjo: true
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        text: paso.estado.nuevaPassword
        onTextChanged: paso.estado.nuevaPassword = text
        onAlternarOjo: paso.estado.alternarVerNueva()
        onAccepted: paso.estado.guardarPassword()
    }
    CampoTexto {
        objectName: "repitePassword"
        etiqueta: "Repítela"
        conOjo: true
        nombreOjo: "verRepite"
        mostrar: paso.estado.verNueva
        textoOjo: paso.estado.ayudaVerNueva
        nombreOjoAccesible: paso.estado.nombreOjoRepite
        ayudaOjo: true
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        text: paso.estado.repitePassword
        onTextChanged: paso.estado.repitePassword = text
        onAlternarOjo: paso.estado.alternarVerNueva()
        onAccepted: paso.estado.guardarPassword()
    }
    Texto {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: "Mínimo 8 caracteres, con al menos una letra y un número."
        font.pixelSize: 12 * Tema.escala
        color: Colores.textoSecundario
    }
    BotonLleno {
        objectName: "guardarEntrar"
        text: "Guardar y entrar"
        textoOcupado: "Guardando…"
        ocupado: paso.estado.ocupado
        onClicked: paso.estado.guardarPassword()
    }
    BotonTexto {
        objectName: "ahoraNo"
        text: "Ahora no"
        enabled: !paso.estado.ocupado
        onClicked: paso.estado.ahoraNo()
    }
}
