import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The attendance tab's own load-error view: an icon, the title, what failed, and "Reintentar".
Desplazable {
    id: vista

    property string titulo
    property string texto
    property string icono: "info"
    signal reintentar()

    contentHeight: Math.max(height, columna.implicitHeight + 48)

    ColumnLayout {
        id: columna
        anchors.centerIn: parent
        width: Math.min(vista.width - 48, 420)
        spacing: 12

        Icono {
            Layout.alignment: Qt.AlignHCenter
            nombre: vista.icono
            tamano: 48
            color: Colores.icono
        }
        Texto {
            objectName: "mensajeTitulo"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: vista.titulo
            font.pixelSize: 18 * Tema.escala
            font.weight: Font.Bold
            color: Colores.texto
        }
        Texto {
            objectName: "mensajeTexto"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: vista.texto
            color: Colores.textoSecundario
        }
        BotonContorno {
            objectName: "reintentarChecar"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.max(180, implicitWidth + 40)
            Layout.topMargin: 6
            alto: 48
            text: "Reintentar"
            icono: "refresh"
            color: Colores.primario
            onClicked: vista.reintentar()
        }
    }
}
