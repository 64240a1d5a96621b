#include "esperar.h"
#include "platform/keychain_store.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>
#include <QThread>
#include <QUuid>

// The real protected store against a real Secret Service (see tools/con_llavero.sh).
class KeychainStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void escribirLeerSobrescribirYVaciar();
    void precargarLeeAparte();

private:
    // A service name of its own, so runs never see each other's values.
    const QString servicio_ = QStringLiteral("asistelo-prueba-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    KeychainStore almacen_{servicio_};
};

void KeychainStoreTest::initTestCase()
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    QVERIFY2(bus && bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")),
             "no Secret Service on the session bus: run under dbus-run-session with tools/con_llavero.sh");
}

void KeychainStoreTest::escribirLeerSobrescribirYVaciar()
{
    const auto ausente = esperar(almacen_.leer("token"));
    QVERIFY(!ausente.error);
    QVERIFY(!ausente.valor->has_value());

    QVERIFY(!esperar(almacen_.escribir("token", "tk-ñ-1")).error);
    QCOMPARE(esperar(almacen_.leer("token")).valor->value_or("<nada>"), "tk-ñ-1");

    QVERIFY(!esperar(almacen_.escribir("token", "tk-2")).error);
    QCOMPARE(esperar(almacen_.leer("token")).valor->value_or("<nada>"), "tk-2");

    // Removing a PIN writes empty texts; they read back as present and empty.
    QVERIFY(!esperar(almacen_.escribir("pin_hash", "")).error);
    const auto vacio = esperar(almacen_.leer("pin_hash"));
    QVERIFY(vacio.valor->has_value());
    QCOMPARE(**vacio.valor, "");

    QVERIFY(!esperar(almacen_.borrar("token")).error);
    QVERIFY(!esperar(almacen_.leer("token")).valor->has_value());
    QVERIFY(!esperar(almacen_.borrar("token")).error);
    QVERIFY(!esperar(almacen_.borrar("pin_hash")).error);
}

// Reads asked for ahead go on while the UI thread is blocked, as it is while the engine loads the
// views; each hands over what the key held then, unless the key was written or deleted since.
void KeychainStoreTest::precargarLeeAparte()
{
    QVERIFY(!esperar(almacen_.escribir("token", "tk-antes")).error);
    QVERIFY(!esperar(almacen_.escribir("nombre", "Ana")).error);
    QVERIFY(!esperar(almacen_.escribir("tema", "oscuro")).error);

    almacen_.precargar({"token", "nombre", "tema", "empresa"});
    // No event loop runs here: a job on this thread would not move.
    QThread::msleep(2000);
    auto token = almacen_.leer("token");
    QVERIFY2(token.isReady(), "the read did not finish while this thread was blocked");

    // The same service through another instance, as another start of the app would see it.
    KeychainStore otro(servicio_);
    QVERIFY(!esperar(otro.escribir("token", "tk-despues")).error);
    QVERIFY(!esperar(almacen_.escribir("nombre", "Beatriz")).error);
    QVERIFY(!esperar(almacen_.borrar("tema")).error);

    QCOMPARE(esperar(std::move(token)).valor->value_or("<nada>"), "tk-antes");
    QCOMPARE(esperar(almacen_.leer("nombre")).valor->value_or("<nada>"), "Beatriz");
    QVERIFY(!esperar(almacen_.leer("tema")).valor->has_value());
    QVERIFY(!esperar(almacen_.leer("empresa")).valor->has_value());
    // Handed over once: the next read asks the store again.
    QCOMPARE(esperar(almacen_.leer("token")).valor->value_or("<nada>"), "tk-despues");

    for (const char *clave : {"token", "nombre"})
        QVERIFY(!esperar(almacen_.borrar(QString::fromLatin1(clave))).error);
}

QTEST_GUILESS_MAIN(KeychainStoreTest)
#include "keychain_store_test.moc"
