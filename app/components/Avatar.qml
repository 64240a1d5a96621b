import QtQuick
import QtQuick.Controls
import Asistelo

// A round picture of the worker: the photo when there is one, otherwise the initials.
Rectangle {
    id: avatar

    property real radio: 40
    property url foto
    property string iniciales
    property color colorLetras: Colores.navy

    implicitWidth: 2 * radio
    implicitHeight: 2 * radio
    radius: radio
    Accessible.role: Accessible.Graphic
    Accessible.name: foto.toString() !== "" ? "Tu foto" : "Tus iniciales: " + iniciales

    Texto {
        objectName: "iniciales"
        anchors.centerIn: parent
        visible: avatar.foto.toString() === ""
        text: avatar.iniciales
        font.pixelSize: avatar.radio * 0.7
        font.weight: Font.Black
        color: avatar.colorLetras
        Accessible.ignored: true
    }
    Image {
        objectName: "foto"
        anchors.fill: parent
        visible: avatar.foto.toString() !== ""
        source: avatar.foto
        fillMode: Image.PreserveAspectFit
        // The photo arrives already cropped to a circle.
        Accessible.ignored: true
    }
}
