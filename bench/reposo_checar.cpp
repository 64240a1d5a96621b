// reposo_checar: what the attendance tab costs while the worker only looks at it. In one process,
// first the real app signed in on the "Checar" tab (over the fake service, a day in progress), then
// a bare Qt Quick window of the same size and style showing a 1-second text clock; for each, the
// process CPU time over the idle time and the frames drawn. Then which pixels change from one
// second to the next on the tab: they must all lie inside the clock's own item.
//
// Usage: reposo_checar [SECONDS]   (10 by default; needs a display: run it under xvfb-run)
#include "app_de_prueba.h"
#include "dibujo.h"
#include "manejo.h"

#include <QEventLoop>
#include <QImage>
#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs the event loop for ms without polling, as the app's own loop does.
void reposar(int ms)
{
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

struct Medida
{
    double cpu = 0;
    int cuadros = 0;
};

Medida medir(QQuickWindow *ventana, int segundos)
{
    Medida m;
    const auto conexion = QObject::connect(ventana, &QQuickWindow::frameSwapped, [&m] { ++m.cuadros; });
    const double antes = cpuMs();
    reposar(segundos * 1000);
    m.cpu = cpuMs() - antes;
    QObject::disconnect(conexion);
    return m;
}

// The smallest rectangle holding every pixel that differs between the two images.
QRect cambio(const QImage &a, const QImage &b)
{
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

void servir(ServicioFalso &servicio)
{
    const QJsonObject dia{{"siguiente", "salida"},
        {"checadas", QJsonArray{QJsonObject{{"tipo", "entrada"}, {"hora", "08:02"}}}}, {"estado", "en_jornada"},
        {"ubicacionModo", "no"}, {"requiereQr", false}, {"enPausa", false}, {"puedeIniciarPausa", true},
        {"horario", QJsonObject{{"hoy", QJsonObject{{"entrada", "09:00"}, {"salida", "18:00"}}}}},
        {"tiempoTrabajado", "2 h 10 min"}};
    servicio.responder("GET", "/asistencia/hoy", ServicioFalso::json({{"data", dia}}));
    servicio.responder("GET", "/asistencia/historial",
        ServicioFalso::json({{"data", QJsonArray{QJsonObject{{"fecha", "2026-12-14"}, {"entrada", "09:00"},
                                           {"salida", "18:00"}, {"estado", "puntual"}, {"tiempoTrabajado", "9 h 00 min"}}}}}));
    servicio.responder("GET", "/comunicados", ServicioFalso::json({{"data", QJsonArray{}}, {"sinLeer", 0}}));
}

const char *kVentanaMinima = R"(
import QtQuick
import QtQuick.Controls

ApplicationWindow {
    width: 520
    height: 900
    visible: true
    Label {
        anchors.centerIn: parent
        font.pixelSize: 52
        Timer {
            interval: 1000
            running: true
            repeat: true
            triggeredOnStart: true
            onTriggered: parent.text = new Date().toLocaleTimeString(Qt.locale(), "HH:mm:ss")
        }
    }
}
)";

void fila(const char *nombre, const Medida &m, int segundos)
{
    std::printf("%-28s %8.0f ms CPU  %6.2f %% of a core  %3d frames\n", nombre, m.cpu,
        100.0 * m.cpu / (segundos * 1000.0), m.cuadros);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication aplicacion(argc, argv);
    dibujo::elegir(); // as the program the worker starts
    const int segundos = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    AppDePrueba &app = AppDePrueba::instalar();
    servir(app.e.servicio);
    esperar(app.e.api.guardarSesion("tk", "Ana López", "Demo SA", QString("c-1")));
    app.e.almacen.valores.insert("pin_ofrecido", "1");

    QQuickWindow *ventana = app.abrir();
    if (!ventana || !manejo::pulsar(ventana, manejo::visible(ventana, "pestana1"))
        || !QTest::qWaitFor([&] { return manejo::visible(ventana, "reloj") != nullptr; }, 10000)) {
        std::fprintf(stderr, "the attendance tab did not show\n");
        return 1;
    }
    reposar(2000); // the first frames and the loads settle
    const Medida deApp = medir(ventana, segundos);

    // What changes on screen from one second to the next.
    QQuickItem *reloj = manejo::visible(ventana, "reloj");
    const QRect cajaReloj = reloj->mapRectToScene(reloj->boundingRect()).toAlignedRect();
    QRect cambiado;
    QImage antes = ventana->grabWindow();
    for (int i = 0; i < 3; ++i) {
        reposar(1000);
        const QImage ahora = ventana->grabWindow();
        cambiado |= cambio(antes, ahora);
        antes = ahora;
    }
    app.cerrar();

    QQmlApplicationEngine motor;
    motor.loadData(kVentanaMinima);
    auto *minima = qobject_cast<QQuickWindow *>(motor.rootObjects().value(0));
    if (!minima || !QTest::qWaitForWindowExposed(minima))
        return 1;
    reposar(2000);
    const Medida deMinima = medir(minima, segundos);

    std::printf("Idle over %d s, after 2 s of settling:\n", segundos);
    fila("attendance tab (app)", deApp, segundos);
    fila("bare window, 1-second clock", deMinima, segundos);
    std::printf("app / bare window: %.2f\n", deMinima.cpu > 0 ? deApp.cpu / deMinima.cpu : 0.0);
    const auto rect = [](const QRect &r) {
        return QStringLiteral("%1×%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    std::printf("pixels changed over 3 s: %s; the clock's item: %s; inside it: %s\n", qPrintable(rect(cambiado)),
        qPrintable(rect(cajaReloj)), cajaReloj.contains(cambiado) ? "yes" : "NO");
    return cajaReloj.contains(cambiado) ? 0 : 2;
}
