// sonda: a library the wait benchmark preloads into the program it measures (LD_PRELOAD), so that
// it can tell from outside the moment the attendance tab's action button takes presses, without
// the program doing anything of its own for the benchmark.
//
// Set by the benchmark:
//   SONDA_SALIDA     file it appends its lines to: "<event> <monotonic ns> <process CPU ns> <VmRSS KiB> <VmHWM KiB>"
//   SONDA_BOTON      objectName of the button to watch ("botonAccion")
//   SONDA_RECORRIDO  when "1", once the button is ready: every tab and every enabled page of the
//                    more menu visited once, then a "recorrido" line
//
// The button is found by walking the window's items, only in an event-loop turn after new
// objects were made, so the watch costs a few walks while the views load and nothing after.
// "ready": visible in its scene or not (the tab may be behind another), enabled, and not held
// back ("bloqueado", the app's own flag while the day shown may not be the service's).
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

qint64 reloj(clockid_t id)
{
    timespec t{};
    clock_gettime(id, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

QByteArray campoDeEstado(const QByteArray &estado, const char *nombre)
{
    for (const QByteArray &linea : estado.split('\n'))
        if (linea.startsWith(nombre))
            return linea.mid(qstrlen(nombre)).trimmed().split(' ').value(0);
    return "0";
}

void anotar(const char *evento)
{
    const qint64 ahora = reloj(CLOCK_MONOTONIC);
    const qint64 cpu = reloj(CLOCK_PROCESS_CPUTIME_ID);
    QFile estado(QStringLiteral("/proc/self/status"));
    const QByteArray texto = estado.open(QIODevice::ReadOnly) ? estado.readAll() : QByteArray();
    if (FILE *f = std::fopen(qgetenv("SONDA_SALIDA").constData(), "a")) {
        std::fprintf(f, "%s %lld %lld %s %s\n", evento, static_cast<long long>(ahora), static_cast<long long>(cpu),
            campoDeEstado(texto, "VmRSS:").constData(), campoDeEstado(texto, "VmHWM:").constData());
        std::fclose(f);
    }
}

QQuickItem *buscar(QQuickItem *item, const QString &nombre, bool soloVisibles)
{
    if (!item || (soloVisibles && !item->isVisible()))
        return nullptr;
    if (item->objectName() == nombre)
        return item;
    const QList<QQuickItem *> hijos = item->childItems();
    for (QQuickItem *hijo : hijos)
        if (QQuickItem *hallado = buscar(hijo, nombre, soloVisibles))
            return hallado;
    return nullptr;
}

QQuickWindow *ventana()
{
    const QWindowList ventanas = QGuiApplication::topLevelWindows();
    for (QWindow *v : ventanas)
        if (auto *quick = qobject_cast<QQuickWindow *>(v))
            return quick;
    return nullptr;
}

// Every tab, then each enabled page of the more menu opened and closed, one step at a time: each
// step waits until what it presses is shown, as a worker's press would.
class Recorrido : public QObject
{
public:
    explicit Recorrido(QQuickWindow *v)
        : QObject(v)
        , ventana_(v)
    {
        for (int i = 0; i < 5; ++i)
            pasos_.append({QStringLiteral("pestana%1").arg(i), false});
        for (const char *pagina : {"credencial", "miTrabajo", "vacaciones", "documentos", "acercaDe"}) {
            pasos_.append({QStringLiteral("pestana4"), false});
            pasos_.append({QString::fromLatin1(pagina), true});
            pasos_.append({QStringLiteral("volver"), false});
        }
        connect(&reloj_, &QTimer::timeout, this, &Recorrido::paso);
        reloj_.start(100);
    }

private:
    struct Paso
    {
        QString nombre;
        // A disabled page is skipped, with the step that would close it.
        bool pagina;
    };

    void paso()
    {
        if (++intentos_ > 300) { // 30 s for one step: the walk cannot go on
            anotar("recorrido-fallido");
            reloj_.stop();
            return;
        }
        if (siguiente_ == pasos_.size()) {
            // The last page's closing has settled.
            anotar("recorrido");
            reloj_.stop();
            return;
        }
        const Paso &p = pasos_.at(siguiente_);
        QQuickItem *item = buscar(ventana_->contentItem(), p.nombre, true);
        if (!item || item->width() <= 0)
            return;
        if (p.pagina && !item->isEnabled()) {
            siguiente_ += 2;
            intentos_ = 0;
            return;
        }
        if (!item->isEnabled())
            return;
        QMetaObject::invokeMethod(item, "clicked");
        ++siguiente_;
        intentos_ = 0;
    }

    QQuickWindow *ventana_;
    QList<Paso> pasos_;
    qsizetype siguiente_ = 0;
    int intentos_ = 0;
    QTimer reloj_;
};

class Sonda : public QObject
{
    Q_OBJECT

public:
    Sonda()
        : QObject(QCoreApplication::instance())
        , nombre_(QString::fromLocal8Bit(qgetenv("SONDA_BOTON")))
    {
        QCoreApplication::instance()->installEventFilter(this);
        revisar_.setSingleShot(true);
        revisar_.setInterval(0);
        connect(&revisar_, &QTimer::timeout, this, &Sonda::buscarBoton);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::ChildAdded && !boton_ && !revisar_.isActive())
            revisar_.start();
        return QObject::eventFilter(objeto, evento);
    }

private:
    void buscarBoton()
    {
        QQuickWindow *v = ventana();
        QQuickItem *b = v ? buscar(v->contentItem(), nombre_, false) : nullptr;
        if (!b)
            return;
        boton_ = b;
        QCoreApplication::instance()->removeEventFilter(this);
        connect(b, &QQuickItem::enabledChanged, this, &Sonda::revisarBoton);
        const int indice = b->metaObject()->indexOfProperty("bloqueado");
        if (indice >= 0) {
            const QMetaProperty bloqueado = b->metaObject()->property(indice);
            const QMetaMethod aviso = bloqueado.notifySignal();
            connect(b, aviso, this, metaObject()->method(metaObject()->indexOfSlot("revisarBoton()")));
        }
        revisarBoton();
    }

public slots:
    // A slot, so that the button's own notify signal, known only by name, can reach it.
    void revisarBoton()
    {
        if (!boton_ || listo_ || !boton_->isEnabled() || boton_->property("bloqueado").toBool())
            return;
        listo_ = true;
        anotar("listo");
        if (qgetenv("SONDA_RECORRIDO") == "1")
            new Recorrido(boton_->window());
    }

private:
    QString nombre_;
    QPointer<QQuickItem> boton_;
    bool listo_ = false;
    QTimer revisar_;
};

void instalar()
{
    if (!qEnvironmentVariableIsEmpty("SONDA_SALIDA") && !qEnvironmentVariableIsEmpty("SONDA_BOTON"))
        new Sonda;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(instalar)

#include "sonda.moc"
