/*
 * Holds the light or dark mode and its stored copy, builds the colours for each, runs the floating
 * notice and formats dates for display. Mode changes go through fijarModo(), which signals only a
 * real change, and the style is rebuilt from the mode at each read. Notices share one single-shot
 * timer between aviso() and cerrarAviso(). The date functions keep no state.
 */
#include "tema.h"

#include "api.h"
#include "fechas.h"
#include "json.h"
#include "platform/secure_store.h"
#include "platform/text_scale.h"

#include <QDateTime>
#include <QJSEngine>
#include <QJsonValue>

namespace {
const QString kClave = QStringLiteral("tema");
}

Tema::Tema(Api &api, QObject *parent)
    : QObject(parent)
    , api_(api)
    , escala_(text_scale::acotada(text_scale::plataforma()))
{
    avisoReloj_.setSingleShot(true);
    avisoReloj_.setInterval(kDuracionAviso);
    connect(&avisoReloj_, &QTimer::timeout, this, &Tema::cerrarAviso);
}

Tema &Tema::i()
{
    static Tema tema(Api::i());
    return tema;
}

Tema *Tema::create(QQmlEngine *, QJSEngine *)
{
    Tema *tema = &i();
    // QML and C++ share this one static object; without C++ ownership the engine could try to
    // delete it.
    QJSEngine::setObjectOwnership(tema, QJSEngine::CppOwnership);
    return tema;
}

void Tema::fijarModo(Modo modo)
{
    if (modo_ == modo)
        return;
    modo_ = modo;
    emit modoChanged();
}

QString Tema::claveDeCarga()
{
    return kClave;
}

QCoro::Task<> Tema::cargar()
{
    const std::optional<QString> guardado = co_await api_.almacen().leer(kClave);
    // Nothing stored, or any text other than "oscuro", gives the light mode.
    fijarModo(guardado == QStringLiteral("oscuro") ? Modo::Oscuro : Modo::Claro);
}

QCoro::Task<> Tema::alternar()
{
    fijarModo(oscuro() ? Modo::Claro : Modo::Oscuro);
    // oscuro() is read after the switch above, so the new mode is what gets stored.
    co_await api_.almacen().escribir(kClave, oscuro() ? QStringLiteral("oscuro") : QStringLiteral("claro"));
}

void Tema::alternarModo()
{
    // A failed write keeps the new mode for this run; there is nothing to tell the worker.
    [](Tema *tema) -> QCoro::Task<> {
        try {
            co_await tema->alternar();
        } catch (const std::exception &) { }
    }(this);
}

Estilo Tema::base(bool oscuro)
{
    Estilo e;
    e.oscuro = oscuro;
    e.primario = oscuro ? marca::naranjaClaro : marca::naranja;
    e.fondo = oscuro ? marca::paginaOscura : marca::paginaCrema;
    e.barra = oscuro ? marca::superficieOscura : marca::navy;
    e.tarjeta = oscuro ? marca::superficieOscura : QColor(Qt::white);
    e.bordeTarjeta = oscuro ? QColor(0x27, 0x2C, 0x45) : QColor(0xE5, 0xE7, 0xEB);
    e.texto = oscuro ? QColor(0xE6, 0xE8, 0xF0) : QColor(0x1F, 0x1B, 0x16);
    e.textoSecundario = oscuro ? QColor(0xA3, 0xA9, 0xBC) : QColor(0x5B, 0x61, 0x6E);
    e.icono = oscuro ? QColor(Qt::white) : marca::navy;
    e.navFondo = oscuro ? marca::superficieOscura : QColor(Qt::white);
    // The alpha is 16 % of 255: 40.8, rounded to 41. Both modes use the same tint.
    e.navIndicador = QColor(0xFF, 0x79, 0x00, qRound(255 * 0.16));
    e.navIconoInactivo = oscuro ? QColor(255, 255, 255, qRound(255 * 0.70)) : marca::navy;
    return e;
}

void Tema::aviso(const QString &texto, bool error)
{
    avisoTexto_ = texto;
    avisoError_ = error;
    avisoVisible_ = true;
    ++avisoSerie_;
    // Starting a running timer restarts it, so a notice that replaces another still gets its full
    // time.
    avisoReloj_.start();
    emit avisoChanged();
}

void Tema::cerrarAviso()
{
    // Stopped first, so a notice closed by hand leaves no timeout pending; closing again emits
    // nothing.
    avisoReloj_.stop();
    if (!avisoVisible_)
        return;
    avisoVisible_ = false;
    emit avisoChanged();
}

QString Tema::fmtFecha(const QVariant &valor)
{
    const QString s = json::textoOVacio(QJsonValue::fromVariant(valor));
    if (s.size() < 10)
        return s;
    // Only the first ten characters count: "2025-03-05T08:30" splits into 2025, 03 and 05 and
    // comes out as "05/03/2025". Text without exactly two hyphens there goes back whole.
    const QStringList piezas = s.left(10).split(u'-');
    if (piezas.size() != 3)
        return s;
    // Shaped as a day but none in the calendar ("2025-13-45", "0001-01-01"): missing, not garbage.
    if (!fechas::dia(s))
        return {};
    return piezas[2] + u'/' + piezas[1] + u'/' + piezas[0];
}

QString Tema::fmtFechaHora(const QJsonValue &valor)
{
    const std::optional<QDateTime> local = fechas::momento(valor);
    if (!local)
        return {};
    // The local date goes through fmtFecha() as ISO text, so both formats keep the same day order.
    return fmtFecha(local->date().toString(Qt::ISODate)) + u' ' + local->time().toString(QStringLiteral("HH:mm"));
}

double Tema::anchoContenido(double disponible)
{
    // The width drops at the threshold instead of growing on: 720 stays 720, while 721 and 1000
    // both give 560.
    return disponible > kAnchoAmplio ? std::min(disponible, kAnchoMaximo) : disponible;
}
