/*
 * Sets, checks and removes the PIN through three keys of the API's store, with activo_ mirroring
 * whether one is set. An empty hash counts as no PIN, which is how removal works: it writes empty
 * texts instead of deleting keys. Wrong entries are counted in the store, not in a member, and the
 * last one allowed removes the PIN and then ends the session.
 */
#include "pin.h"

#include "api.h"
#include "platform/secure_store.h"

#include <QCryptographicHash>
#include <QJSEngine>
#include <QRandomGenerator>

#include <array>

namespace {

const QString kSal = QStringLiteral("pin_sal");
const QString kHash = QStringLiteral("pin_hash");
const QString kContador = QStringLiteral("pin_intentos");

constexpr auto kBase64 = QByteArray::Base64UrlEncoding; // with "=" padding

} // namespace

Pin::Pin(Api &api, QObject *parent)
    : QObject(parent)
    , api_(api)
{
}

Pin &Pin::i()
{
    static Pin pin(Api::i());
    return pin;
}

Pin *Pin::create(QQmlEngine *, QJSEngine *)
{
    Pin *pin = &i();
    // The QML engine would otherwise own the object and could delete it, though it is a static of
    // i().
    QJSEngine::setObjectOwnership(pin, QJSEngine::CppOwnership);
    return pin;
}

QString Pin::hash(const QString &pin, const QString &sal)
{
    const QByteArray salBytes = sal.toUtf8();
    QByteArray b = (sal + u':' + pin).toUtf8();
    // The first round hashes salt, colon, PIN and the salt again; each later one hashes the
    // previous 32-byte digest and the salt. A change to the count, the order or the base64 form
    // would make hashes already stored stop matching.
    for (int ronda = 0; ronda < 5000; ++ronda)
        b = QCryptographicHash::hash(b + salBytes, QCryptographicHash::Sha256);
    return QString::fromLatin1(b.toBase64(kBase64));
}

void Pin::fijarActivo(bool activo)
{
    if (activo_ == activo)
        return;
    activo_ = activo;
    emit activoChanged();
}

QString Pin::claveDeCarga()
{
    return kHash;
}

QCoro::Task<> Pin::cargar()
{
    const std::optional<QString> guardado = co_await api_.almacen().leer(kHash);
    fijarActivo(guardado && !guardado->isEmpty());
}

QCoro::Task<> Pin::establecer(QString pin)
{
    // Four 32-bit numbers make 16 random bytes, 24 characters once in base64.
    std::array<quint32, 4> aleatorio;
    QRandomGenerator::system()->fillRange(aleatorio.data(), aleatorio.size());
    const QString sal = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(aleatorio.data()), sizeof aleatorio).toBase64(kBase64));
    SecureStore &almacen = api_.almacen();
    co_await almacen.escribir(kSal, sal);
    co_await almacen.escribir(kHash, hash(pin, sal));
    co_await almacen.escribir(kContador, QStringLiteral("0"));
    fijarActivo(true);
}

QCoro::Task<int> Pin::verificar(QString pin)
{
    SecureStore &almacen = api_.almacen();
    const std::optional<QString> sal = co_await almacen.leer(kSal);
    const std::optional<QString> guardado = co_await almacen.leer(kHash);
    if (!sal || !guardado || guardado->isEmpty())
        co_return -1;
    if (hash(pin, *sal) == *guardado) {
        co_await almacen.escribir(kContador, QStringLiteral("0"));
        co_return -1;
    }
    bool ok = false;
    const int previos = (co_await almacen.leer(kContador)).value_or(QStringLiteral("0")).toInt(&ok);
    // A stored count that is not a number is taken as 0. With 5 attempts, a stored 3 becomes 4 and
    // returns 1 left; a stored 4 becomes 5 and goes on to the removal below.
    const int fallos = (ok ? previos : 0) + 1;
    co_await almacen.escribir(kContador, QString::number(fallos));
    if (fallos < kIntentos)
        co_return kIntentos - fallos;
    co_await quitar();
    co_await api_.cerrarSesion();
    co_return 0;
}

QCoro::Task<> Pin::quitar()
{
    SecureStore &almacen = api_.almacen();
    // The hash goes first: once it is empty, cargar and verificar see no PIN, whatever the other
    // two keys still hold.
    co_await almacen.escribir(kHash, QString());
    co_await almacen.escribir(kSal, QString());
    co_await almacen.escribir(kContador, QStringLiteral("0"));
    fijarActivo(false);
}
