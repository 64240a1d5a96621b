import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// A message that screen readers announce as it appears: a notification that shows only while
// it has a text. A screen reader speaks a notification when it becomes shown, so a new text
// (even the same one again, through `mostrar`) hides and shows it once more.
Notificacion {
    id: anuncio

    property string text
    property color color: Colores.texto
    property alias etiqueta: etiqueta

    // Shows a text; the text that is already shown is announced again.
    function mostrar(nuevo) {
        if (nuevo !== "" && nuevo === text && visible)
            anunciar()
        else
            text = nuevo
    }

    implicitWidth: etiqueta.implicitWidth
    implicitHeight: etiqueta.implicitHeight
    visible: text !== "" && !renovando
    Accessible.name: text

    Texto {
        id: etiqueta
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: anuncio.text
        font.weight: Font.DemiBold
        color: anuncio.color
    }
}
