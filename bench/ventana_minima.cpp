// ventana_minima: the smallest Qt Quick program comparable to asistelo_ridira (same style,
// same window size, one label), so the startup benchmark can show what the app adds over
// Qt Quick itself.
#include "dibujo.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    dibujo::elegir(); // drawn as the app is

    QQmlApplicationEngine motor;
    motor.loadData(R"(
import QtQuick
import QtQuick.Controls

ApplicationWindow {
    width: 520
    height: 900
    visible: true
    title: "Minima"
    Label {
        anchors.centerIn: parent
        text: "Minima"
    }
}
)");
    if (motor.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
