/*
 * Drives the PIN logic through its coroutines and checks what they answer and what they leave in
 * the test store. `esperar` hands back each coroutine's result, and the tests then read the
 * store's values and its log of operations. `verificar` answers -1 when it accepts, or the number
 * of tries left. Apart from the hash test, each test builds its own `Entorno` first and a `Pin`
 * over its `api`, so no counter or salt carries over.
 */
#include "core/pin.h"
#include "entorno.h"
#include "esperar.h"
#include "fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

class PinTest : public QObject
{
    Q_OBJECT

private slots:
    void hashComoElCalculoIndependiente();
    void establecer();
    void sinPinEsCorrecto();
    void cuentaRegresivaHastaCerrarSesion();
    void aciertoReiniciaElContador();
    void contadorIlegibleCuentaComoCero();
    // Qt Test pairs `cargar_data` with `cargar` by the suffix and runs the latter once per row, so
    // the two must be renamed together.
    void cargar_data();
    void cargar();
};

void PinTest::hashComoElCalculoIndependiente()
{
    const QJsonArray casos = jsonFixture(QStringLiteral("pin_hash.json")).array();
    QVERIFY(!casos.isEmpty());
    for (const QJsonValue &caso : casos) {
        const QJsonObject c = caso.toObject();
        QCOMPARE(Pin::hash(c["pin"].toString(), c["sal"].toString()), c["hash"].toString());
    }
}

void PinTest::establecer()
{
    Entorno e;
    Pin pin(e.api);
    esperar(pin.establecer("1234"));
    QVERIFY(pin.activo());
    // The whole log is compared, so one more logged operation fails this as surely as a changed
    // order.
    QCOMPARE(e.almacen.registro, QStringList({"escribir pin_sal", "escribir pin_hash", "escribir pin_intentos"}));

    const QString sal = e.almacen.valores["pin_sal"];
    const QString hash = e.almacen.valores["pin_hash"];
    static const QRegularExpression urlSegura(QStringLiteral("^[A-Za-z0-9_-]+=*$"));
    // 16 bytes in base64 take 24 characters: five full groups of three, then one byte padded with
    // "==".
    QCOMPARE(sal.size(), 24);
    QVERIFY(sal.endsWith("==") && urlSegura.match(sal).hasMatch());
    // 32 bytes take 44 characters: ten full groups, then two bytes padded with a single "=".
    QCOMPARE(hash.size(), 44);
    QVERIFY(hash.endsWith("=") && urlSegura.match(hash).hasMatch());
    QCOMPARE(hash, Pin::hash("1234", sal));
    QCOMPARE(e.almacen.valores["pin_intentos"], "0");

    // A new salt every time: the same PIN gives another hash.
    esperar(pin.establecer("1234"));
    QVERIFY(e.almacen.valores["pin_sal"] != sal);
    QVERIFY(e.almacen.valores["pin_hash"] != hash);
}

void PinTest::sinPinEsCorrecto()
{
    Entorno e;
    Pin pin(e.api);
    QCOMPARE(*esperar(pin.verificar("0000")).valor, -1);
    // Only writes are filtered out of the log, so a check without a PIN may read but must not
    // start a count.
    QVERIFY(e.almacen.registro.filter("escribir").isEmpty());

    esperar(pin.establecer("1234"));
    esperar(pin.quitar());
    QVERIFY(!pin.activo());
    QCOMPARE(e.almacen.valores["pin_hash"], "");
    QCOMPARE(e.almacen.valores["pin_sal"], "");
    QCOMPARE(e.almacen.valores["pin_intentos"], "0");
    QCOMPARE(*esperar(pin.verificar("0000")).valor, -1);
}

void PinTest::cuentaRegresivaHastaCerrarSesion()
{
    Entorno e;
    Pin pin(e.api);
    esperar(e.api.guardarSesion("tk", "Ana", "Demo"));
    esperar(pin.establecer("1234"));

    QList<int> restantes;
    for (int i = 0; i < 5; ++i)
        restantes << *esperar(pin.verificar("9999")).valor;
    QCOMPARE(restantes, QList<int>({4, 3, 2, 1, 0}));
    QVERIFY(!pin.activo());
    QCOMPARE(e.almacen.valores["pin_hash"], "");
    QVERIFY(!e.api.sesion());
    QVERIFY(!e.almacen.valores.contains("token"));
    // The PIN went before the session.
    const QStringList registro = e.almacen.registro;
    // `establecer` already wrote pin_hash once, so the last write is the one that belongs to the
    // lock-out.
    QVERIFY(registro.lastIndexOf("escribir pin_hash") < registro.lastIndexOf("borrar token"));
}

void PinTest::aciertoReiniciaElContador()
{
    Entorno e;
    Pin pin(e.api);
    esperar(pin.establecer("1234"));
    for (int i = 0; i < 3; ++i)
        esperar(pin.verificar("1111"));
    // The store counts failures, not tries left: after "3", a right PIN returns it to "0", and the
    // next wrong one leaves 4.
    QCOMPARE(e.almacen.valores["pin_intentos"], "3");
    QCOMPARE(*esperar(pin.verificar("1234")).valor, -1);
    QCOMPARE(e.almacen.valores["pin_intentos"], "0");
    QCOMPARE(*esperar(pin.verificar("1111")).valor, 4);

    // The counter survives a restart: a new Pin over the same store goes on counting.
    Pin otro(e.api);
    esperar(otro.cargar());
    QVERIFY(otro.activo());
    // One failure is already stored, so this is the second: 5 - 2 = 3.
    QCOMPARE(*esperar(otro.verificar("1111")).valor, 3);
}

void PinTest::contadorIlegibleCuentaComoCero()
{
    Entorno e;
    Pin pin(e.api);
    esperar(pin.establecer("1234"));
    // Text that is no number reads as 0, so the next failure stores "1" and leaves 4.
    e.almacen.valores["pin_intentos"] = "dos";
    QCOMPARE(*esperar(pin.verificar("0000")).valor, 4);
    QCOMPARE(e.almacen.valores["pin_intentos"], "1");
}

void PinTest::cargar_data()
{
    QTest::addColumn<QVariant>("guardado");
    QTest::addColumn<bool>("activo");
    QTest::newRow("nunca") << QVariant() << false;
    QTest::newRow("quitado") << QVariant("") << false;
    QTest::newRow("puesto") << QVariant("XDWaFUrr-mUdPrv10iU0hvhozrvKl2Nm8w6xo5OHFEU=") << true;
}

void PinTest::cargar()
{
    QFETCH(QVariant, guardado);
    QFETCH(bool, activo);
    Entorno e;
    // An invalid variant leaves the key absent, which is how a store looks before any PIN was
    // made.
    if (guardado.isValid())
        e.almacen.valores["pin_hash"] = guardado.toString();
    Pin pin(e.api);
    esperar(pin.cargar());
    QCOMPARE(pin.activo(), activo);
}

QTEST_GUILESS_MAIN(PinTest)
#include "pin_test.moc"
