#include "core/pin.h"
#include "core/tema.h"
#include "entorno.h"
#include "esperar.h"
#include "main.h"

#include <QTest>

class EntradaTest : public QObject
{
    Q_OBJECT

private slots:
    void cargaEnOrden();
    void almacenIlegibleSeReintenta();
    void entradaQueSeVaAMitadDeLaCarga();
};

void EntradaTest::cargaEnOrden()
{
    Entorno e;
    e.almacen.valores = {{"token", "tk"}, {"nombre", "Ana"}, {"tema", "oscuro"}, {"pin_hash", "h"}};
    Tema tema(e.api);
    Pin pin(e.api);
    Entrada entrada(e.api, tema, pin, &e.actualizador);
    entrada.iniciar();
    QTRY_COMPARE(entrada.estado(), Entrada::Estado::Lista);
    QCOMPARE(e.almacen.registro, QStringList({"leer token", "leer nombre", "leer empresa", "leer clienteId",
                                              "leer tema", "leer pin_hash"}));
    QVERIFY(e.api.sesion());
    QVERIFY(tema.oscuro());
    QVERIFY(pin.activo());
    // Then the update checks start, without holding up the gate.
    QVERIFY(e.actualizador.revisionArmada());
    QTRY_COMPARE(e.servicio.peticiones().size(), 1);
    QCOMPARE(e.servicio.peticiones().constFirst().rutaCompleta, "/assets/descargas/version.json");
}

void EntradaTest::almacenIlegibleSeReintenta()
{
    Entorno e;
    Tema tema(e.api);
    Pin pin(e.api);
    Entrada entrada(e.api, tema, pin, &e.actualizador);
    e.almacen.fallar = true;
    entrada.iniciar();
    QTRY_COMPARE(entrada.estado(), Entrada::Estado::Fallo);
    QVERIFY(entrada.error().contains("almacén de contraseñas"));
    QVERIFY(!e.actualizador.revisionArmada());

    e.almacen.fallar = false;
    e.almacen.valores["token"] = "tk";
    entrada.iniciar();
    QTRY_COMPARE(entrada.estado(), Entrada::Estado::Lista);
    QVERIFY(e.api.sesion());
}

void EntradaTest::entradaQueSeVaAMitadDeLaCarga()
{
    // The entry goes away while the store is still answering: the load runs to its end on the
    // services and touches nothing of the entry.
    Entorno e;
    e.almacen.valores = {{"token", "tk"}, {"tema", "oscuro"}, {"pin_hash", "h"}};
    e.almacen.retrasoMs = 20;
    Tema tema(e.api);
    Pin pin(e.api);
    auto *entrada = new Entrada(e.api, tema, pin);
    entrada->iniciar();
    QTRY_COMPARE(e.almacen.registro.size(), 1);
    delete entrada;
    QTRY_COMPARE(e.almacen.registro.size(), 6);
    // The PIN is the last thing loaded: once it is set, the load has ended and left nothing waiting.
    QTRY_VERIFY(pin.activo());
    QVERIFY(tema.oscuro());
    QVERIFY(e.api.sesion());
}

QTEST_GUILESS_MAIN(EntradaTest)
#include "entrada_test.moc"
