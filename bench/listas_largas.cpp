// listas_largas: what a long list answer costs the worker. For the documents, the notices and the
// leave requests, the real app over the fake service opens the page with N items in the answer
// and with none; for each, the time from the tap to the first frame with the list, the peak
// resident memory of the process, the cards that exist as items and the size of the
// accessibility tree a screen reader walks (and how long a whole walk takes). Each case runs in a
// process of its own, so that one's peak memory says nothing of another's.
//
// Usage: listas_largas [N]          (10000 by default; needs a display: run it under xvfb-run)
//        listas_largas LISTA N      one case, one line of figures (what the first form runs)
#include "app_de_prueba.h"
#include "lector.h"
#include "manejo.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>

#include <cmath>
#include <cstdio>

namespace {

const QStringList kListas{QStringLiteral("documentos"), QStringLiteral("avisos"), QStringLiteral("permisos")};

// Peak resident memory of this process so far, in MiB.
double picoMiB()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmHWM:"))
            return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

ServicioFalso::Respuesta respuesta(const QString &lista, int n)
{
    const QString parrafo = QStringLiteral("Me comprometo a cuidar la información de la empresa y de sus clientes. ");
    QJsonArray items;
    for (int i = 0; i < n; ++i) {
        const QString num = QString::number(i + 1);
        if (lista == u"documentos")
            items.append(
                QJsonObject{{"clave", "doc" + num}, {"titulo", "Acuerdo " + num}, {"texto", parrafo.repeated(6)},
                    {"aceptado", i % 2 == 0}, {"aceptadoEn", "2026-12-15T18:30:00Z"}, {"puedeAceptar", false}});
        else if (lista == u"avisos")
            items.append(QJsonObject{{"id", i + 1}, {"tipo", i % 3 ? "anuncio" : "evento"}, {"titulo", "Aviso " + num},
                {"cuerpo", parrafo.repeated(2)}, {"fechaEvento", "2026-12-19T01:00:00Z"}, {"lugar", "Salón Los Arcos"},
                {"leido", i % 4 == 0}, {"creadoEn", "2026-12-10T16:07:00Z"}});
        else
            items.append(QJsonObject{{"id", i + 1}, {"tipo", "permiso"}, {"estado", i % 2 ? "aprobada" : "solicitada"},
                {"fechaInicio", "2026-08-03"}, {"fechaFin", "2026-08-04"}, {"dias", 2}, {"motivo", "Trámite personal"},
                {"respuesta", "De acuerdo."}});
    }
    if (lista == u"documentos")
        return ServicioFalso::json({{"data", QJsonObject{{"documentos", items}}}});
    if (lista == u"avisos")
        return ServicioFalso::json({{"data", items}, {"sinLeer", n}});
    return ServicioFalso::json({{"data", items}});
}

// Items of the visual tree under raiz whose objectName matches: the cards that exist.
qsizetype contarTarjetas(QQuickItem *raiz, const QRegularExpression &nombre)
{
    qsizetype n = nombre.match(raiz->objectName()).hasMatch() ? 1 : 0;
    for (QQuickItem *hijo : raiz->childItems())
        n += contarTarjetas(hijo, nombre);
    return n;
}

// The accessibility tree under i, walked as a screen reader does, until the time is up: then
// nothing more is counted.
int contarAccesibles(QAccessibleInterface *i, const QElapsedTimer &reloj, qint64 plazoMs)
{
    if (!i || reloj.elapsed() > plazoMs)
        return 0;
    int n = 1;
    for (int k = 0; k < i->childCount() && reloj.elapsed() <= plazoMs; ++k)
        n += contarAccesibles(i->child(k), reloj, plazoMs);
    return n;
}

// A walk given up after this long (a negative walk time in the figures).
constexpr qint64 kPlazoRecorrido = 60000;

// One case: the page opened with n items; prints "open-ms show-ms MiB cards accessible walk-ms".
int unCaso(const QString &lista, int n)
{
    AppDePrueba &app = AppDePrueba::instalar();
    ServicioFalso &s = app.e.servicio;
    const QString ruta = lista == u"documentos" ? QStringLiteral("/mis-documentos")
        : lista == u"avisos"                    ? QStringLiteral("/comunicados")
                                                : QStringLiteral("/permisos");
    s.responder("GET", ruta, respuesta(lista, n));
    esperar(app.e.api.guardarSesion("tk", "Ana López", "Demo SA", QString("c-1")));
    app.e.almacen.valores.insert("pin_ofrecido", "1");
    // The leave list loads with the shell: opening the app is timed too.
    QElapsedTimer reloj;
    reloj.start();
    QQuickWindow *ventana = app.abrir();
    // Frozen by a long list, the window shows late: later than the tests wait for.
    if (!ventana && app.ventana() && QTest::qWaitForWindowExposed(app.ventana(), 600000))
        ventana = app.ventana();
    if (!ventana) {
        std::fprintf(stderr, "%s %d: the window did not open\n", qPrintable(lista), n);
        return 1;
    }
    const qint64 msAbrir = reloj.elapsed();
    const auto ver = [ventana](const QString &nombre) { return manejo::visible(ventana, nombre); };
    QTest::qWait(500);

    QString pestana = QStringLiteral("pestana3"), pagina = QStringLiteral("avisosPage");
    QString primera = QStringLiteral("aviso0"), vacia = QStringLiteral("sinAvisos");
    if (lista == u"documentos") {
        if (!manejo::pulsar(ventana, ver("pestana4")) || !QTest::qWaitFor([&] { return ver("mas"); }, 5000))
            return 1;
        QTest::qWait(500);
        pestana = QStringLiteral("documentos"), pagina = QStringLiteral("documentosPage");
        primera = QStringLiteral("documento0"), vacia = QStringLiteral("introDocumentos");
    } else if (lista == u"permisos") {
        pestana = QStringLiteral("pestana2"), pagina = QStringLiteral("permisosTab");
        primera = QStringLiteral("solicitud0"), vacia = QStringLiteral("enviarPermiso");
    }
    const QString marca = n > 0 ? primera : vacia;
    QSignalSpy cuadros(ventana, &QQuickWindow::frameSwapped);
    reloj.restart();
    if (!manejo::pulsar(ventana, ver(pestana)))
        return 1;
    // Looked for under the page only: a walk of the whole window would time the walk.
    QQuickItem *enPagina = nullptr;
    const bool mostrada = QTest::qWaitFor(
        [&] {
            if (!enPagina)
                enPagina = ver(pagina);
            return enPagina && manejo::visible(enPagina, marca);
        },
        600000);
    cuadros.clear();
    if (!mostrada || !cuadros.wait(30000)) {
        std::fprintf(stderr, "%s %d: the page did not show\n", qPrintable(lista), n);
        return 1;
    }
    const qint64 ms = reloj.elapsed();
    QTest::qWait(1000);

    const QRegularExpression tarjeta(QStringLiteral("^") + primera.chopped(1) + QStringLiteral("\\d+$"));
    const qsizetype tarjetas = contarTarjetas(enPagina, tarjeta);
    // Then a screen reader starts and walks the whole tree.
    lector::activar();
    reloj.restart();
    const int accesibles = contarAccesibles(QAccessible::queryAccessibleInterface(ventana), reloj, kPlazoRecorrido);
    const qint64 recorrido = reloj.elapsed() > kPlazoRecorrido ? -reloj.elapsed() : reloj.elapsed();
    std::printf("%lld %lld %.1f %lld %d %lld\n", static_cast<long long>(msAbrir), static_cast<long long>(ms), picoMiB(),
        static_cast<long long>(tarjetas), accesibles, static_cast<long long>(recorrido));
    return 0;
}

struct Cifras
{
    double abrir = 0, ms = 0, mib = 0, tarjetas = 0, accesibles = 0, recorrido = 0;
};

std::optional<Cifras> enProceso(const QString &lista, int n)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {lista, QString::number(n)});
    if (!p.waitForFinished(1800000) || p.exitCode() != 0)
        return std::nullopt;
    const QStringList c = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u' ');
    if (c.size() != 6)
        return std::nullopt;
    return Cifras{c[0].toDouble(), c[1].toDouble(), c[2].toDouble(), c[3].toDouble(), c[4].toDouble(), c[5].toDouble()};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3) {
        QGuiApplication aplicacion(argc, argv);
        return unCaso(QString::fromLocal8Bit(argv[1]), atoi(argv[2]));
    }
    QCoreApplication aplicacion(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    std::printf("%-11s %6s %10s %10s %10s %10s %8s %11s %9s\n", "list", "items", "open app", "show page", "peak RSS",
        "over empty", "cards", "accessible", "a11y walk");
    int fallos = 0;
    for (const QString &lista : kListas) {
        const auto vacia = enProceso(lista, 0);
        const auto llena = enProceso(lista, n);
        if (!vacia || !llena) {
            std::printf("%-11s the page did not show\n", qPrintable(lista));
            ++fallos;
            continue;
        }
        for (const auto &[cuantos, c] : {std::pair{0, *vacia}, std::pair{n, *llena}})
            std::printf("%-11s %6d %7.0f ms %7.0f ms %6.0f MiB %6.0f MiB %8.0f %10.0f%s %6.0f ms%s\n",
                qPrintable(lista), cuantos, c.abrir, c.ms, c.mib, c.mib - vacia->mib, c.tarjetas, c.accesibles,
                c.recorrido < 0 ? "+" : " ", std::abs(c.recorrido), c.recorrido < 0 ? " (given up)" : "");
    }
    return fallos ? 1 : 0;
}
