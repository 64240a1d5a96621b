#include "esperar.h"
#include "platform/keychain_store.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>
#include <QUuid>

// The real protected store against a real Secret Service (see tools/con_llavero.sh).
class KeychainStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void escribirLeerSobrescribirYVaciar();

private:
    // A service name of its own, so runs never see each other's values.
    KeychainStore almacen_{QStringLiteral("asistelo-prueba-") + QUuid::createUuid().toString(QUuid::WithoutBraces)};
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

QTEST_GUILESS_MAIN(KeychainStoreTest)
#include "keychain_store_test.moc"
