import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The outlined text field of the app: corners of 16, a 1-pixel border, padding 16, and a label
// that floats onto the border once the field has focus or text. With `conOjo` it hides its
// text behind "•" and carries an eye button that asks to show or hide it. Screen readers know
// the field by its label and the eye button by `textoOjo`; a field with an eye is sensitive
// data, whose clear text they never get while it is hidden.
TextField {
    id: campo

    property string etiqueta
    // Its name for screen readers, also while its text is hidden.
    property string nombreAccesible: etiqueta
    property bool conOjo: false
    property bool mostrar: false
    // What the eye button does now ("Mostrar contraseña"), shown as its tooltip with `ayudaOjo`.
    property string textoOjo
    property bool ayudaOjo: false
    // The eye button's name for screen readers, when two fields' tooltips read alike.
    property string nombreOjoAccesible: textoOjo
    property string nombreOjo: "ojo"
    // What lies behind the floating label: the card the field sits on.
    property color fondo: Colores.tarjeta
    readonly property bool flota: activeFocus || length > 0 || preeditText.length > 0

    signal alternarOjo()

    Layout.fillWidth: true
    leftPadding: Tema.estilo.rellenoCampo
    rightPadding: conOjo ? 52 : Tema.estilo.rellenoCampo
    topPadding: Tema.estilo.rellenoCampo
    bottomPadding: Tema.estilo.rellenoCampo
    topInset: 0
    bottomInset: 0
    font.pixelSize: 15 * Tema.escala
    color: Colores.texto
    placeholderTextColor: Colores.textoSecundario
    selectByMouse: true
    Accessible.name: nombreAccesible
    echoMode: conOjo && !mostrar ? TextInput.Password : TextInput.Normal
    passwordCharacter: "•"

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 54
        radius: Tema.estilo.radioCampo
        color: "transparent"
        border.width: campo.activeFocus ? 2 : 1
        border.color: campo.activeFocus ? Colores.primario : Colores.bordeCampo
    }

    Texto {
        objectName: "etiqueta"
        visible: campo.etiqueta !== ""
        text: campo.etiqueta
        x: campo.flota ? 12 : campo.leftPadding - 4
        y: campo.flota ? -height / 2 : (campo.height - height) / 2
        leftPadding: 4
        rightPadding: 4
        font.pixelSize: (campo.flota ? 12 : 15) * Tema.escala
        color: campo.activeFocus ? Colores.primario : Colores.textoSecundario
        background: Rectangle { color: campo.flota ? campo.fondo : "transparent" }
        Behavior on y { NumberAnimation { duration: 120 } }
        // The field carries it as its name.
        Accessible.ignored: true
    }

    BotonIcono {
        objectName: campo.nombreOjo
        visible: campo.conOjo
        implicitWidth: 44
        implicitHeight: 44
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: campo.textoOjo
        Accessible.name: campo.nombreOjoAccesible
        icono: campo.mostrar ? "visibility_off" : "visibility"
        ToolTip.visible: hovered && campo.ayudaOjo
        ToolTip.text: campo.textoOjo
        onClicked: campo.alternarOjo()
    }
}
