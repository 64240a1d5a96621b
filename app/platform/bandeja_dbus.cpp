/*
 * Puts the icon and its menu on the session bus and turns what the user does there into the
 * signals of Bandeja. mostrar() exports two objects, takes a bus name and asks the watcher to list
 * it; the reply to that call decides visible(). A host then reads the icon and the menu through
 * the adaptors, and a click comes back through ElementoSni::Activate or MenuSni::Event. pedida_
 * keeps what the app asked for and visible_ what the watcher accepted, so a watcher that restarts
 * gets the item again without a new mostrar().
 */
#include "bandeja_dbus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QtEndian>

#ifdef Q_OS_WIN
#include "bandeja_windows.h"
#endif

namespace {

Bandeja *bandejaInstalada = nullptr;

const QString kVigia = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kRutaElemento = QStringLiteral("/StatusNotifierItem");
const QString kRutaMenu = QStringLiteral("/MenuBar");

// The id ties an entry to its branch in BandejaDbus::elegir, so a new row needs a branch there
// too. Id 0 is taken by the menu's root.
struct Opcion
{
    int id;
    const char *texto;
};
constexpr Opcion kOpciones[] = {{1, "Abrir Asistelo"}, {2, "Checar"}, {3, "Salir"}};

// Builds the full map of an entry, then cuts it down to the names asked for; an empty list asks
// for all. For id 2 and the name "label" the result is label = "Checar" alone. A name the entry
// lacks is left out.
QVariantMap propiedadesDe(int id, const QStringList &nombres)
{
    QVariantMap p;
    if (id == 0) {
        p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else {
        for (const Opcion &o : kOpciones)
            if (o.id == id)
                p.insert(QStringLiteral("label"), QString::fromUtf8(o.texto));
        p.insert(QStringLiteral("enabled"), true);
        p.insert(QStringLiteral("visible"), true);
    }
    if (nombres.isEmpty())
        return p;
    QVariantMap pedidas;
    for (const QString &n : nombres)
        if (p.contains(n))
            pedidas.insert(n, p.value(n));
    return pedidas;
}

} // namespace

void sni::registrarTipos()
{
    // The static's initializer runs once, however often this is called. It must run before the
    // adaptors serve these types: Qt needs the operators below to write them and to work out their
    // signatures.
    static const bool hecho = [] {
        qDBusRegisterMetaType<sni::Imagen>();
        qDBusRegisterMetaType<sni::Imagenes>();
        qDBusRegisterMetaType<sni::Pista>();
        qDBusRegisterMetaType<sni::Entrada>();
        qDBusRegisterMetaType<sni::Propiedades>();
        qDBusRegisterMetaType<sni::GrupoPropiedades>();
        return true;
    }();
    Q_UNUSED(hecho)
}

QDBusArgument &operator<<(QDBusArgument &a, const sni::Imagen &v)
{
    // The order of the fields is the wire format, here (iiay), and the reading operator must take
    // them in the same order.
    a.beginStructure();
    a << v.ancho << v.alto << v.bytes;
    a.endStructure();
    return a;
}
const QDBusArgument &operator>>(const QDBusArgument &a, sni::Imagen &v)
{
    a.beginStructure();
    a >> v.ancho >> v.alto >> v.bytes;
    a.endStructure();
    return a;
}
QDBusArgument &operator<<(QDBusArgument &a, const sni::Pista &v)
{
    a.beginStructure();
    a << v.icono << v.imagenes << v.titulo << v.texto;
    a.endStructure();
    return a;
}
const QDBusArgument &operator>>(const QDBusArgument &a, sni::Pista &v)
{
    a.beginStructure();
    a >> v.icono >> v.imagenes >> v.titulo >> v.texto;
    a.endStructure();
    return a;
}
QDBusArgument &operator<<(QDBusArgument &a, const sni::Entrada &v)
{
    a.beginStructure();
    a << v.id << v.propiedades;
    // A D-Bus signature cannot be recursive, so each child travels inside a variant and the array
    // is av whatever the depth.
    a.beginArray(qMetaTypeId<QDBusVariant>());
    for (const QVariant &h : v.hijos)
        a << QDBusVariant(h);
    a.endArray();
    a.endStructure();
    return a;
}
const QDBusArgument &operator>>(const QDBusArgument &a, sni::Entrada &v)
{
    a.beginStructure();
    a >> v.id >> v.propiedades;
    v.hijos.clear();
    a.beginArray();
    while (!a.atEnd()) {
        QDBusVariant h;
        a >> h;
        v.hijos.append(h.variant());
    }
    a.endArray();
    a.endStructure();
    return a;
}
QDBusArgument &operator<<(QDBusArgument &a, const sni::Propiedades &v)
{
    a.beginStructure();
    a << v.id << v.propiedades;
    a.endStructure();
    return a;
}
const QDBusArgument &operator>>(const QDBusArgument &a, sni::Propiedades &v)
{
    a.beginStructure();
    a >> v.id >> v.propiedades;
    a.endStructure();
    return a;
}

Bandeja &Bandeja::i()
{
    if (!bandejaInstalada) {
#ifdef Q_OS_WIN
        bandejaInstalada = &bandejaWindows();
#else
        static BandejaDbus dbus;
        bandejaInstalada = &dbus;
#endif
    }
    return *bandejaInstalada;
}

void Bandeja::instalar(Bandeja *bandeja)
{
    // Ownership stays with the caller, who keeps the object alive while it is installed. Null
    // makes the next i() choose the platform's own.
    bandejaInstalada = bandeja;
}

ElementoSni::ElementoSni(BandejaDbus *bandeja, QObject *objeto)
    : QDBusAbstractAdaptor(objeto)
    , bandeja_(bandeja)
{ }

QString ElementoSni::icono() const
{
    return QStringLiteral("mx.asistelo.asistelo");
}

sni::Imagenes ElementoSni::imagenes() const
{
    // Drawn once, when a host first asks; ARGB32 with its bytes in network order.
    static const sni::Imagenes imagenes = [] {
        sni::Imagenes lista;
        const QImage original(QStringLiteral(":/Asistelo/icono.png"));
        // The static is filled once, so without the resource the list stays empty for the whole
        // run and hosts have only the name from icono().
        if (original.isNull())
            return lista;
        // Keeping the aspect ratio can leave one side shorter than lado, so the sizes sent are
        // read from img: a 64x32 picture becomes 22x11, with 968 bytes.
        for (const int lado : {22, 32, 48}) {
            const QImage img = original.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_ARGB32);
            QByteArray bytes;
            bytes.reserve(img.width() * img.height() * 4);
            for (int y = 0; y < img.height(); ++y) {
                const auto *fila = reinterpret_cast<const QRgb *>(img.constScanLine(y));
                for (int x = 0; x < img.width(); ++x) {
                    // A QRgb is the number 0xAARRGGBB. On a little-endian machine 0xFF102030 lies
                    // in memory as 30 20 10 FF; the conversion makes it FF 10 20 30.
                    const quint32 p = qToBigEndian(quint32(fila[x]));
                    bytes.append(reinterpret_cast<const char *>(&p), 4);
                }
            }
            lista.append({img.width(), img.height(), bytes});
        }
        return lista;
    }();
    return imagenes;
}

sni::Pista ElementoSni::pista() const
{
    return {icono(), {}, QStringLiteral("Asistelo"), bandeja_->estadoTexto()};
}

QDBusObjectPath ElementoSni::menu() const
{
    return QDBusObjectPath(kRutaMenu);
}

void ElementoSni::Activate(int, int)
{
    emit bandeja_->abrir();
}

void ElementoSni::SecondaryActivate(int, int)
{
    emit bandeja_->abrir();
}

void ElementoSni::ContextMenu(int, int) { }

void ElementoSni::Scroll(int, const QString &) { }

MenuSni::MenuSni(BandejaDbus *bandeja, QObject *objeto)
    : QDBusAbstractAdaptor(objeto)
    , bandeja_(bandeja)
{ }

uint MenuSni::GetLayout(int padre, int profundidad, const QStringList &nombres, sni::Entrada &raiz)
{
    raiz = {padre, propiedadesDe(padre, nombres), {}};
    // Only the root has children, one level of them: depth 0 asks for the root alone, while 1, 2
    // or -1 (no limit) all give the three entries.
    if (padre == 0 && profundidad != 0)
        for (const Opcion &o : kOpciones)
            raiz.hijos.append(QVariant::fromValue(sni::Entrada{o.id, propiedadesDe(o.id, nombres), {}}));
    return 1;
}

sni::GrupoPropiedades MenuSni::GetGroupProperties(const QList<int> &ids, const QStringList &nombres)
{
    sni::GrupoPropiedades g;
    for (const int id : ids)
        g.append({id, propiedadesDe(id, nombres)});
    return g;
}

QDBusVariant MenuSni::GetProperty(int id, const QString &nombre)
{
    return QDBusVariant(propiedadesDe(id, {}).value(nombre));
}

void MenuSni::Event(int id, const QString &evento, const QDBusVariant &, uint)
{
    // Other events have no effect. The lambda copies b and id because it runs after this call has
    // returned; with bandeja_ as its context it is dropped if that object goes first.
    if (evento == QStringLiteral("clicked"))
        // Queued: the answer to the call goes out before the app may end.
        QMetaObject::invokeMethod(
            bandeja_, [b = bandeja_, id] { b->elegir(id); }, Qt::QueuedConnection);
}

bool MenuSni::AboutToShow(int)
{
    return false;
}

BandejaDbus::BandejaDbus(QObject *parent)
    : Bandeja(parent)
    , adaptadorElemento_(nullptr)
{ }

BandejaDbus::~BandejaDbus() = default;

void BandejaDbus::elegir(int id)
{
    // Ids outside 1 to 3, the root's 0 among them, do nothing.
    if (id == 1)
        emit abrir();
    else if (id == 2)
        emit checar();
    else if (id == 3)
        emit salir();
}

void BandejaDbus::mostrar()
{
    if (pedida_)
        return;
    pedida_ = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Made when first shown, after the first frame: the start does none of the bus's work.
    if (!adaptadorElemento_) {
        sni::registrarTipos();
        adaptadorElemento_ = new ElementoSni(this, &elemento_);
        new MenuSni(this, &menu_);
    }
    if (!vigia_) {
        // Made once and kept through ocultar(), which is why the handler for a new service checks
        // pedida_ before it registers the item.
        vigia_ = new QDBusServiceWatcher(
            kVigia, bus, QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
        connect(vigia_, &QDBusServiceWatcher::serviceRegistered, this, [this] {
            if (pedida_)
                registrar();
        });
        connect(vigia_, &QDBusServiceWatcher::serviceUnregistered, this, [this] { fijarVisible(false); });
    }
    // The objects go up first, then the name, then the call to the watcher, because a host may
    // read the item as soon as it hears of it. For process 4321 the name is
    // org.kde.StatusNotifierItem-4321-1.
    servicio_ = QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
    bus.registerObject(kRutaElemento, &elemento_, QDBusConnection::ExportAdaptors);
    bus.registerObject(kRutaMenu, &menu_, QDBusConnection::ExportAdaptors);
    bus.registerService(servicio_);
    registrar();
}

void BandejaDbus::registrar()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage m = QDBusMessage::createMethodCall(
        kVigia, QStringLiteral("/StatusNotifierWatcher"), kVigia, QStringLiteral("RegisterStatusNotifierItem"));
    m << servicio_;
    auto *espera = new QDBusPendingCallWatcher(bus.asyncCall(m), this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        // ocultar() may have run while the call was under way; pedida_ then keeps a late success
        // from marking the icon visible. With no watcher on the bus the call fails, and the next
        // try comes when the service appears.
        fijarVisible(pedida_ && !w->isError());
    });
}

void BandejaDbus::ocultar()
{
    if (!pedida_)
        return;
    pedida_ = false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The watcher drops an item whose name leaves the bus.
    bus.unregisterService(servicio_);
    bus.unregisterObject(kRutaElemento);
    bus.unregisterObject(kRutaMenu);
    fijarVisible(false);
}

void BandejaDbus::fijarVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    emit visibleChanged();
}

void BandejaDbus::fijarEstado(const QString &texto)
{
    if (estado_ == texto)
        return;
    estado_ = texto;
    // Before the first mostrar() there is no adaptor to notify; the text waits in estado_, where
    // pista() reads it.
    if (adaptadorElemento_)
        emit adaptadorElemento_->NewToolTip();
}
