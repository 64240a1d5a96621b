import QtQuick
import QtQuick.Controls
import Asistelo

Page {
    objectName: "loginPage"
    signal entrar()
    background: Rectangle { color: Colores.fondo }
    Label { anchors.centerIn: parent; text: "Entra a tu portal"; color: Colores.texto }
}
