import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The time picker: two wheels, hours of the 24-hour clock and minutes, turned by dragging, the
// wheel or the arrow keys. "Aceptar" hands over the time; "Cancelar", Escape or a tap outside
// close it with nothing changed.
Dialog {
    id: selector
    objectName: "selectorHora"

    signal elegida(int hora, int minuto)

    // The time it opens on; the wheels take it once they show (hidden, they do not turn to it).
    property int horaInicial
    property int minutoInicial

    function abrir(hora, minuto) {
        horaInicial = hora
        minutoInicial = minuto
        open()
    }
    function dosCifras(n) {
        return String(n).padStart(2, "0")
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(300, parent ? parent.width - 32 : 300)
    modal: true
    focus: true
    // Screen readers name the dialog by its title; the header below shows it.
    title: "Elige la hora"

    onAboutToShow: {
        horas.currentIndex = horaInicial
        minutos.currentIndex = minutoInicial
        // Before the coming-in, so a key pressed meanwhile is not undone.
        horas.focus = true
    }

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
    background: Rectangle {
        radius: 24
        color: Colores.tarjeta
    }
    onAccepted: elegida(horas.currentIndex, minutos.currentIndex)

    header: ColumnLayout {
        spacing: 2
        Texto {
            Layout.topMargin: 18
            Layout.leftMargin: 24
            text: "Elige la hora"
            font.pixelSize: 13 * Tema.escala
            color: Colores.textoSecundario
        }
        Texto {
            objectName: "horaElegida"
            Layout.leftMargin: 24
            text: selector.dosCifras(horas.currentIndex) + ":" + selector.dosCifras(minutos.currentIndex)
            font.pixelSize: 30 * Tema.escala
            font.weight: Font.Bold
            color: Colores.texto
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    component Rueda: Tumbler {
        id: rueda
        property string nombre

        Layout.fillWidth: true
        implicitHeight: 180
        visibleItemCount: 5
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.SpinBox
        Accessible.name: nombre + ": " + selector.dosCifras(currentIndex)
        Accessible.onIncreaseAction: currentIndex = (currentIndex + 1) % count
        Accessible.onDecreaseAction: currentIndex = (currentIndex + count - 1) % count
        Keys.onUpPressed: currentIndex = (currentIndex + count - 1) % count
        Keys.onDownPressed: currentIndex = (currentIndex + 1) % count
        // Its inner view turns at once: the wheels open on their time instead of spinning to it.
        Component.onCompleted: {
            for (let i = 0; i < contentItem.children.length; ++i)
                if (contentItem.children[i].highlightMoveDuration !== undefined)
                    contentItem.children[i].highlightMoveDuration = 0
        }

        delegate: Component {
            Texto {
                required property int index
                required property var modelData
                text: selector.dosCifras(modelData)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 22 * Tema.escala
                font.weight: index === rueda.currentIndex ? Font.Bold : Font.Normal
                color: index === rueda.currentIndex ? Colores.primario : Colores.texto
                opacity: 1.0 - Math.abs(Tumbler.displacement) / (rueda.visibleItemCount / 2)
                Accessible.ignored: true
            }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: parent.height / rueda.visibleItemCount
            radius: 10
            color: "transparent"
            border.width: rueda.activeFocus ? 2 : 1
            border.color: rueda.activeFocus ? Colores.primario : Colores.bordeCampo
        }
    }

    contentItem: RowLayout {
        spacing: 8
        Rueda {
            id: horas
            objectName: "ruedaHoras"
            focus: true
            nombre: "Hora"
            model: 24
        }
        Texto {
            text: ":"
            font.pixelSize: 24 * Tema.escala
            font.weight: Font.Bold
            color: Colores.texto
        }
        Rueda {
            id: minutos
            objectName: "ruedaMinutos"
            nombre: "Minutos"
            model: 60
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        BotonTexto {
            objectName: "cancelarHora"
            text: "Cancelar"
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        BotonTexto {
            objectName: "aceptarHora"
            text: "Aceptar"
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
