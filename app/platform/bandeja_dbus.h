/*
 * Declares the structures that travel over D-Bus, the two adaptors that answer a host's calls, and
 * the BandejaDbus behind them. The adaptors keep only a pointer to BandejaDbus: the tooltip's text
 * is read from it and clicks are handed back to it. Property, slot and signal names in the
 * adaptors are the names seen on the bus, and the sni structures are written field by field in a
 * fixed order, so renaming or reordering them changes what hosts receive.
 */
#pragma once

#include "bandeja.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QVariantMap>

// The notification-area icon as a StatusNotifierItem on the session bus, registered with the
// desktop's org.kde.StatusNotifierWatcher, its menu served as com.canonical.dbusmenu.

namespace sni {

// An image of the icon: width, height and ARGB32 bytes in network order.
struct Imagen
{
    // The bytes number ancho * alto * 4, row after row without padding.
    int ancho = 0;
    int alto = 0;
    QByteArray bytes;
};
using Imagenes = QList<Imagen>;

// (sa(iiay)ss): icon name, images, title and text.
struct Pista
{
    QString icono;
    Imagenes imagenes;
    QString titulo;
    QString texto;
};

// A menu entry with its properties and children, (ia{sv}av).
struct Entrada
{
    int id = 0;
    QVariantMap propiedades;
    // For sending, each element holds an Entrada; one read from the bus holds a QDBusArgument
    // still to be unpacked.
    QVariantList hijos;
};

// (ia{sv}): the properties of one entry.
struct Propiedades
{
    int id = 0;
    QVariantMap propiedades;
};
using GrupoPropiedades = QList<Propiedades>;

void registrarTipos();

} // namespace sni

// Lets QVariant and the property system carry these types. The list aliases need no line of their
// own, as Qt handles a QList of a declared type.
Q_DECLARE_METATYPE(sni::Imagen)
Q_DECLARE_METATYPE(sni::Pista)
Q_DECLARE_METATYPE(sni::Entrada)
Q_DECLARE_METATYPE(sni::Propiedades)

QDBusArgument &operator<<(QDBusArgument &a, const sni::Imagen &v);
const QDBusArgument &operator>>(const QDBusArgument &a, sni::Imagen &v);
QDBusArgument &operator<<(QDBusArgument &a, const sni::Pista &v);
const QDBusArgument &operator>>(const QDBusArgument &a, sni::Pista &v);
QDBusArgument &operator<<(QDBusArgument &a, const sni::Entrada &v);
const QDBusArgument &operator>>(const QDBusArgument &a, sni::Entrada &v);
QDBusArgument &operator<<(QDBusArgument &a, const sni::Propiedades &v);
const QDBusArgument &operator>>(const QDBusArgument &a, sni::Propiedades &v);

class BandejaDbus;

// An adaptor lives on the heap as a child of the object it is exported with, which deletes it.
// Hosts read the properties when they need them.
class ElementoSni : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ categoria)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ titulo)
    Q_PROPERTY(QString Status READ estado)
    Q_PROPERTY(int WindowId READ ventana)
    Q_PROPERTY(QString IconName READ icono)
    Q_PROPERTY(sni::Imagenes IconPixmap READ imagenes)
    Q_PROPERTY(QString OverlayIconName READ vacio)
    Q_PROPERTY(sni::Imagenes OverlayIconPixmap READ sinImagenes)
    Q_PROPERTY(QString AttentionIconName READ vacio)
    Q_PROPERTY(sni::Imagenes AttentionIconPixmap READ sinImagenes)
    Q_PROPERTY(QString AttentionMovieName READ vacio)
    Q_PROPERTY(sni::Pista ToolTip READ pista)
    Q_PROPERTY(bool ItemIsMenu READ esMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

public:
    explicit ElementoSni(BandejaDbus *bandeja, QObject *objeto);

    [[nodiscard]] QString categoria() const { return QStringLiteral("ApplicationStatus"); }
    [[nodiscard]] QString id() const { return QStringLiteral("asistelo"); }
    [[nodiscard]] QString titulo() const { return QStringLiteral("Asistelo"); }
    [[nodiscard]] QString estado() const { return QStringLiteral("Active"); }
    [[nodiscard]] int ventana() const { return 0; }
    [[nodiscard]] QString icono() const;
    [[nodiscard]] sni::Imagenes imagenes() const;
    [[nodiscard]] QString vacio() const { return {}; }
    [[nodiscard]] sni::Imagenes sinImagenes() const { return {}; }
    [[nodiscard]] sni::Pista pista() const;
    // Tells the host that a plain click is an Activate, not a request for the menu.
    [[nodiscard]] bool esMenu() const { return false; }
    [[nodiscard]] QDBusObjectPath menu() const;

public slots:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString &orientacion);

signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    // Emitted by BandejaDbus::fijarEstado. Qt relays an adaptor's signals to the bus, and a host
    // that hears this one reads ToolTip again.
    void NewToolTip();
    void NewStatus(const QString &status);

private:
    // Not owned. It contains elemento_, the parent of this adaptor, and so outlives it.
    BandejaDbus *bandeja_;
};

// Answers from a fixed table of entries, so the layout's revision stays 1 and AboutToShow reports
// no update.
class MenuSni : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ direccion)
    Q_PROPERTY(QString Status READ estado)
    Q_PROPERTY(QStringList IconThemePath READ rutasIconos)

public:
    explicit MenuSni(BandejaDbus *bandeja, QObject *objeto);

    [[nodiscard]] uint version() const { return 3; }
    [[nodiscard]] QString direccion() const { return QStringLiteral("ltr"); }
    [[nodiscard]] QString estado() const { return QStringLiteral("normal"); }
    [[nodiscard]] QStringList rutasIconos() const { return {}; }

public slots:
    // Qt sends the return value first and then the non-const reference, so the reply is the
    // revision followed by raiz.
    uint GetLayout(int padre, int profundidad, const QStringList &nombres, sni::Entrada &raiz);
    sni::GrupoPropiedades GetGroupProperties(const QList<int> &ids, const QStringList &nombres);
    QDBusVariant GetProperty(int id, const QString &nombre);
    void Event(int id, const QString &evento, const QDBusVariant &datos, uint cuando);
    bool AboutToShow(int id);

signals:
    void LayoutUpdated(uint revision, int padre);
    void ItemActivationRequested(int id, uint cuando);

private:
    BandejaDbus *bandeja_;
};

class QDBusServiceWatcher;

class BandejaDbus : public Bandeja
{
    Q_OBJECT

public:
    explicit BandejaDbus(QObject *parent = nullptr);
    ~BandejaDbus() override;

    void mostrar() override;
    void ocultar() override;
    [[nodiscard]] bool visible() const override { return visible_; }
    void fijarEstado(const QString &texto) override;

    [[nodiscard]] const QString &estadoTexto() const { return estado_; }
    // The menu's entries: 1 "Abrir Asistelo", 2 "Checar", 3 "Salir".
    void elegir(int id);

private:
    // Needs servicio_ set and both objects exported. Runs from mostrar() and again when the
    // watcher appears while the icon is wanted.
    void registrar();
    void fijarVisible(bool visible);

    QString estado_;
    QString servicio_;
    // True from mostrar() to ocultar(), even while no area shows the icon.
    bool pedida_ = false;
    bool visible_ = false;
    // Two separate objects, because ExportAdaptors publishes every adaptor of an object at its
    // path; a shared one would serve both interfaces at both paths.
    QObject elemento_;
    QObject menu_;
    // Null until a mostrar() finds the bus connected; elemento_ owns it.
    ElementoSni *adaptadorElemento_;
    QDBusServiceWatcher *vigia_ = nullptr;
};
