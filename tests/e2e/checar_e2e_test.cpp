#include "app_de_prueba.h"
#include "entrar_al_servicio.h"
#include "manejo.h"
#include "platform/memory_store.h"
#include "servicio_demo.h"
#include "ubicacion_en_el_centro.h"

#include <QQuickItem>
#include <QTest>

using namespace manejo;

// A working day against the local worker service: Ana clocks in, goes to lunch, comes back and
// clocks out, and the screen follows each state; Gabriela must accept the agreement first.
class ChecarE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void initTestCase();
    void jornadaCompleta();
    void acuerdoPrimero();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    QString texto(QQuickItem *item) { return item ? item->property("text").toString() : "<nada>"; }
    QString texto(const QString &nombre) { return texto(ver(nombre)); }
    bool entrar(const QString &correo)
    {
        // A notice of the previous test would cover the bar.
        Tema::i().cerrarAviso();
        ventana_ = entrarAlServicio(*app_, almacen_, correo);
        return ventana_ && pulsar(ventana_, ver("pestana1"));
    }
    QQuickItem *boton()
    {
        return dispuesto(
            ventana_, "botonAccion", 100, [](QQuickItem *b) { return !b->property("bloqueado").toBool(); }, 10000);
    }
    // Presses the big button and waits for the screen to offer the next action.
    bool avanzar(const QString &ahora, const QString &despues)
    {
        QQuickItem *b = boton();
        if (!b || texto(b) != ahora || !pulsar(ventana_, b))
            return false;
        return QTest::qWaitFor([&] { return ver("botonAccion") && texto(ver("botonAccion")) == despues; }, 10000);
    }

    // A Wednesday morning on the service's clock, whatever the day the test runs: Ana's shift
    // today, and her whole day clocked before midnight.
    ServicioDemo servicio_{{"--ahora", "2026-12-16T10:00:00"}};
    MemoryStore almacen_;
    UbicacionEnElCentro ubicacion_;
    std::unique_ptr<Api> api_;
    std::unique_ptr<MotorApp> app_;
    QQuickWindow *ventana_ = nullptr;
};

void ChecarE2eTest::initTestCase()
{
    QString error;
    QVERIFY2(servicio_.iniciar(&error), qPrintable(error));
    api_ = std::make_unique<Api>(almacen_, Api::Config{servicio_.host(), servicio_.ca()});
    app_ = std::make_unique<MotorApp>(*api_);
    Ubicacion::instalar(&ubicacion_);
}

void ChecarE2eTest::jornadaCompleta()
{
    QVERIFY(entrar("ana.lopez@demo.mx"));
    QVERIFY(boton());
    QVERIFY(ver("historial0"));
    QCOMPARE(texto("lineaHorario"), "Tu horario hoy: 09:00 a 18:00");

    QVERIFY(avanzar("Registrar entrada", "Salida a comida"));
    QTRY_VERIFY(Tema::i().avisoTexto().startsWith("Entrada registrada a las "));
    QVERIFY(!Tema::i().avisoTexto().contains("fuera del centro"));
    QVERIFY(visible(ver("registro1"), "enCurso"));
    QVERIFY(ver("registrarSalida"));
    capturar(ventana_, "e2e_checar_en_jornada", Tema::i().avisoTexto());

    QVERIFY(avanzar("Salida a comida", "Regreso de comida"));
    QVERIFY(texto("lineaPausa").startsWith("Comida iniciada desde las "));
    QVERIFY(texto("lineaComida").endsWith(" – …"));

    QVERIFY(avanzar("Regreso de comida", "Registrar salida"));
    QVERIFY(!texto("lineaComida").endsWith("…"));
    QVERIFY(!ver("registrarSalida"));

    QQuickItem *b = boton();
    QVERIFY(pulsar(ventana_, b));
    QTRY_VERIFY_WITH_TIMEOUT(ver("jornadaCerrada"), 10000);
    QVERIFY(!ver("botonAccion"));
    QVERIFY(visible(ver("registro1"), "salida"));
    QTRY_VERIFY(Tema::i().avisoTexto().startsWith("Salida registrada a las "));
    capturar(ventana_, "e2e_checar_cerrada", Tema::i().avisoTexto());

    esperar(Api::i().cerrarSesion());
}

void ChecarE2eTest::acuerdoPrimero()
{
    QVERIFY(entrar("gabriela.nunez@demo.mx"));
    QTRY_VERIFY_WITH_TIMEOUT(ver("vistaAcuerdo"), 10000);
    QVERIFY(!ver("reloj"));
    QVERIFY(!ver("continuarAcuerdo")->isEnabled());
    QVERIFY(pulsar(ventana_, ver("acuerdoCasilla")));
    QTRY_VERIFY(ver("continuarAcuerdo")->isEnabled());
    QVERIFY(pulsar(ventana_, ver("continuarAcuerdo")));
    QTRY_VERIFY_WITH_TIMEOUT(ver("reloj"), 10000);
    QCOMPARE(texto(boton()), "Registrar entrada");
    // Accepted on the service: the next start goes straight to the clock.
    Tema::i().cerrarAviso();
    ventana_ = app_->abrir();
    QVERIFY(ventana_);
    QVERIFY(pulsar(ventana_, ver("pestana1")));
    QVERIFY(boton());
    QVERIFY(!ver("vistaAcuerdo"));
    esperar(Api::i().cerrarSesion());
}

void ChecarE2eTest::init()
{
    revision::alEmpezar();
}

void ChecarE2eTest::cleanup()
{
    app_->revisar();
}

QTEST_MAIN(ChecarE2eTest)
#include "checar_e2e_test.moc"
