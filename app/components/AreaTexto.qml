import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// A text field of several lines with an optional floating label, a hint, a length limit and
// its character counter under it. Tab leaves the field rather than typing a tab.
ColumnLayout {
    id: area

    property alias text: campo.text
    property string etiqueta
    property alias sugerencia: campo.placeholderText
    property int maximo: 300
    property int lineas: 3
    property alias campo: campo
    property alias soloLectura: campo.readOnly

    // Every change of the text, typed or pasted.
    signal editado(string texto)

    Layout.fillWidth: true
    spacing: 4

    TextArea {
        id: campo
        objectName: area.objectName + "Campo"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(implicitHeight, fontMetrics.lineSpacing * area.lineas + topPadding + bottomPadding)
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        font.pixelSize: 15 * Tema.escala
        color: Colores.texto
        placeholderTextColor: Colores.textoSecundario
        selectByMouse: true
        leftPadding: 14
        rightPadding: 14
        topPadding: 14
        bottomPadding: 14
        topInset: 0
        bottomInset: 0
        Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        Accessible.name: area.etiqueta !== "" ? area.etiqueta : placeholderText
        // The limit holds for pasted text too.
        onTextChanged: {
            if (length > area.maximo)
                remove(area.maximo, length)
            else
                area.editado(text)
        }

        FontMetrics {
            id: fontMetrics
            font: campo.font
        }
        background: Rectangle {
            radius: Tema.estilo.radioCampo
            color: "transparent"
            border.width: campo.activeFocus ? 2 : 1
            border.color: campo.activeFocus ? Colores.primario : Colores.bordeCampo
        }
        Texto {
            visible: area.etiqueta !== ""
            text: area.etiqueta
            x: 10
            y: -height / 2
            leftPadding: 4
            rightPadding: 4
            font.pixelSize: 12 * Tema.escala
            color: campo.activeFocus ? Colores.primario : Colores.textoSecundario
            background: Rectangle { color: Colores.tarjeta }
            Accessible.ignored: true
        }
    }
    Texto {
        objectName: area.objectName + "Contador"
        Layout.alignment: Qt.AlignRight
        text: campo.length + "/" + area.maximo
        font.pixelSize: 12 * Tema.escala
        color: Colores.textoSecundario
        Accessible.ignored: true
    }
}
