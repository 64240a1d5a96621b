// uso_largo: whether the app grows in long use. Signed in against the local worker service, it
// switches between the five tabs of the home shell and opens and closes each page of the more
// menu over the shell, many times; it reports the resident memory and the live QObjects after a
// first warm-up round and again at the end. Both should stay flat: what a tab or a page creates
// must go when it goes.
//
// Usage: uso_largo [ROUNDS [PAGE_EVERY]]   (200 rounds of five tab switches = 1,000 switches;
// every page opened and closed every 10th round). Needs a display: run it under xvfb-run.
#include "app_de_prueba.h"
#include "dibujo.h"
#include "manejo.h"
#include "memoria.h"
#include "platform/memory_store.h"
#include "servicio_demo.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>

#include <mutex>
#include <unordered_set>
#include <cstdio>
#include <malloc.h>

// Qt's hook table for tools that track objects (stable in Qt 6: version, size, Qt version, then
// the add and remove callbacks); the count is exact, not an estimate.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace {

constexpr int kAgregar = 3;
constexpr int kQuitar = 4;
// Objects are made on other threads too (network, image decoding).
std::mutex cerrojo;
std::unordered_set<QObject *> vivos;

void instalarConteo()
{
    qtHookData[kAgregar] = reinterpret_cast<quintptr>(+[](QObject *o) {
        const std::lock_guard g(cerrojo);
        vivos.insert(o);
    });
    qtHookData[kQuitar] = reinterpret_cast<quintptr>(+[](QObject *o) {
        const std::lock_guard g(cerrojo);
        vivos.erase(o);
    });
}

std::unordered_set<QObject *> copiaVivos()
{
    const std::lock_guard g(cerrojo);
    return vivos;
}

using Recuento = QMap<QString, int>;

// The live objects counted by class and the class of their parent, so that a growth can be traced
// to what makes it.
Recuento porClase()
{
    Recuento recuento;
    for (QObject *o : copiaVivos()) {
        QString nombre = QString::fromLatin1(o->metaObject()->className());
        if (QObject *padre = o->parent())
            nombre += QStringLiteral(" in ") + QString::fromLatin1(padre->metaObject()->className());
        ++recuento[nombre];
    }
    return recuento;
}

// What changed between two counts, one line per class whose count changed.
void diferencias(const Recuento &antes, const Recuento &despues)
{
    Recuento cambio = despues;
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        cambio[it.key()] -= it.value();
    for (auto it = cambio.cbegin(); it != cambio.cend(); ++it)
        if (it.value() != 0)
            std::printf("  %+4d %s\n", it.value(), qPrintable(it.key()));
}

double rssMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linea : f.readAll().split('\n'))
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

struct Foto
{
    double rss;
    // What the C heap has handed out and not had back: apart from RSS, it tells growth that is
    // held from memory that is free but not returned to the system.
    double montonMiB;
    qint64 objetos;
};

// What is left once deferred deletions ran and freed memory went back to the system.
// After a garbage collection: what the script heap still holds only until the collector runs
// (the contexts of closed pages) is not counted as kept.
Foto foto(QJSEngine *motor)
{
    if (motor)
        motor->collectGarbage();
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(100);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    malloc_trim(0);
    const double rss = rssMiB(); // reads through a QObject: outside the lock its hook takes
    const std::lock_guard g(cerrojo);
    return {rss, double(memoriaEnUso()) / (1024.0 * 1024.0), static_cast<qint64>(vivos.size())};
}

class Recorrido
{
public:
    explicit Recorrido(QQuickWindow *ventana, MotorApp &app)
        : ventana_(ventana)
        , app_(app)
    { }

    bool pestana(int i)
    {
        quieto();
        return manejo::pulsar(ventana_, manejo::dispuesto(ventana_, QStringLiteral("pestana%1").arg(i), 20));
    }

    // Each enabled entry of the more menu: its page opened over the shell, then closed.
    bool paginas()
    {
        for (const char *entrada : {"credencial", "miTrabajo", "vacaciones", "documentos", "acercaDe"}) {
            if (!pestana(4) || !manejo::dispuesto(ventana_, "mas", 100))
                return false;
            QQuickItem *item = manejo::dispuesto(ventana_, entrada, 100);
            if (!item)
                return false;
            if (!item->isEnabled())
                continue;
            quieto();
            if (!manejo::pulsar(ventana_, item) || !manejo::dispuesto(ventana_, "volver", 20, {}, 10000))
                return false;
            quieto();
            if (!manejo::pulsar(ventana_, manejo::visible(ventana_, "volver")))
                return false;
            quieto();
        }
        return true;
    }

private:
    void quieto()
    {
        if (QObject *pila = app_.buscar("pila"))
            static_cast<void>(QTest::qWaitFor([pila] { return !pila->property("busy").toBool(); }, 5000));
        QTest::qWait(1);
    }

    QQuickWindow *ventana_;
    MotorApp &app_;
};

} // namespace

int main(int argc, char *argv[])
{
    instalarConteo();
    QGuiApplication aplicacion(argc, argv);
    dibujo::elegir(); // as the program the worker starts
    const int rondas = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int cadaPaginas = argc > 2 ? std::max(1, atoi(argv[2])) : 10;

    ServicioDemo servicio;
    QString error;
    if (!servicio.iniciar(&error))
        qFatal("%s", qPrintable(error));
    MemoryStore almacen;
    almacen.valores.insert("pin_ofrecido", "1");
    Api api(almacen, Api::Config{servicio.host(), servicio.ca()});
    MotorApp app(api);
    QQuickWindow *ventana = app.abrir();
    using namespace manejo;
    if (!ventana || !escribir(ventana, dispuesto(ventana, "correo"), "ana.lopez@demo.mx")
        || !escribir(ventana, visible(ventana, "password"), "Asistelo2026") || !pulsar(ventana, visible(ventana, "entrar"))
        || !dispuesto(ventana, "inicioPage", 100, {}, 10000))
        qFatal("no se pudo entrar");

    Recorrido recorrido(ventana, app);
    // Warm-up: every tab and page once, so what is made once and kept (QML types, caches) is in.
    for (int i = 0; i < 5; ++i)
        recorrido.pestana(i);
    if (!recorrido.paginas())
        qFatal("no se pudieron abrir las páginas");
    QJSEngine *motor = qmlEngine(ventana);
    const Foto antes = foto(motor);
    const Recuento clasesAntes = porClase();

    int cambios = 0;
    int aperturas = 0;
    for (int r = 1; r <= rondas; ++r) {
        for (int i = 0; i < 5; ++i, ++cambios)
            if (!recorrido.pestana(i))
                qFatal("pestaña %d no disponible", i);
        if (r % cadaPaginas == 0) {
            if (!recorrido.paginas())
                qFatal("no se pudieron abrir las páginas");
            ++aperturas;
        }
    }
    const Foto despues = foto(motor);

    std::printf("%d tab switches; every page opened and closed %d times\n", cambios, aperturas);
    std::printf("resident memory  %8.1f MiB -> %8.1f MiB  (%+.1f MiB)\n", antes.rss, despues.rss,
        despues.rss - antes.rss);
    std::printf("C heap in use    %8.1f MiB -> %8.1f MiB  (%+.1f MiB)\n", antes.montonMiB, despues.montonMiB,
        despues.montonMiB - antes.montonMiB);
    std::printf("live QObjects    %8lld     -> %8lld      (%+lld)\n", static_cast<long long>(antes.objetos),
        static_cast<long long>(despues.objetos), static_cast<long long>(despues.objetos - antes.objetos));
    diferencias(clasesAntes, porClase());
    app.cerrar();
    servicio.detener();
    return 0;
}
