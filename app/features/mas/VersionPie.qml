import QtQuick
import QtQuick.Controls
import Asistelo

// The version footer: "Asistelo", then the version and build when they are known.
Texto {
    property string version

    objectName: "versionPie"
    horizontalAlignment: Text.AlignHCenter
    text: "Asistelo" + version
    font.pixelSize: 12 * Tema.escala
    color: Colores.textoSecundario
}
