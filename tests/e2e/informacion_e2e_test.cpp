/*
 * Walks through the information pages as two demo workers whose data differ, so that one shows the
 * full pages and the other shows what is left out when data is missing. Both tests share one
 * service process, one in-memory store and one app; each signs in through the helper, moves about
 * with tocar(), and reads texts from the visible items. Each must end signed out, since the helper
 * gives up when the opened window does not show the address field.
 */
#include "app_de_prueba.h"
#include "entrar_al_servicio.h"
#include "manejo.h"
#include "platform/lanzador.h"
#include "platform/memory_store.h"
#include "servicio_demo.h"

#include <QQuickItem>
#include <QTest>

using namespace manejo;

// The employee information against the local worker service: Ana's dashboard with her photo and
// pending requests, her ID card with the company's logo, and the confidentiality agreement
// accepted and still accepted at the next start; Elena's company without contact and her centre
// without a map.
class InformacionE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void initTestCase();
    void anaAceptaElConvenio();
    void elenaSinContactoNiMapa();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    // A missing item reads "<nada>", so a comparison fails with a readable value instead of
    // dereferencing null.
    QString texto(QQuickItem *item) { return item ? item->property("text").toString() : "<nada>"; }
    QString texto(const QString &nombre) { return texto(ver(nombre)); }
    // Presses an item only when it can receive the press. It fails if the page stack is still busy
    // after 5 seconds or the item is null; with no stack in the window it does not wait.
    bool tocar(QQuickItem *item)
    {
        if (QObject *pila = app_->buscar("pila"))
            if (!QTest::qWaitFor([pila] { return !pila->property("busy").toBool(); }, 5000))
                return false;
        if (!item)
            return false;
        // Focus makes a scrolling page bring the item into view, and the short wait lets that
        // movement happen before the press.
        item->forceActiveFocus();
        QTest::qWait(50);
        return pulsar(ventana_, item);
    }
    // Waits up to 10 seconds for the named item to be laid out; if it never is, the null goes to
    // the overload above, which returns false.
    bool tocar(const QString &nombre) { return tocar(dispuesto(ventana_, nombre, 40, {}, 10000)); }
    bool entrar(const QString &correo)
    {
        // These tests start on the dashboard, so the helper waits for that page instead of its
        // default one.
        ventana_ = entrarAlServicio(*app_, almacen_, correo, kClaveDemo, QStringLiteral("inicioPage"));
        return ventana_;
    }
    // The number sits in a child item that has the same name in each counter, so it is looked up
    // inside the counter and not in the window.
    QString cifra(const QString &contador) { return texto(visible(ver(contador), "cifra")); }

    ServicioDemo servicio_;
    MemoryStore almacen_;
    LanzadorGrabador lanzador_;
    std::unique_ptr<Api> api_;
    std::unique_ptr<MotorApp> app_;
    QQuickWindow *ventana_ = nullptr;
};

void InformacionE2eTest::initTestCase()
{
    QString error;
    QVERIFY2(servicio_.iniciar(&error), qPrintable(error));
    api_ = std::make_unique<Api>(almacen_, Api::Config{servicio_.host(), servicio_.ca()});
    app_ = std::make_unique<MotorApp>(*api_);
    // Handed over by address, so the launcher is a member declared before app_ and outlives it.
    Lanzador::instalar(&lanzador_);
}

void InformacionE2eTest::anaAceptaElConvenio()
{
    QVERIFY(entrar("ana.lopez@demo.mx"));
    // The vacations are counted last.
    QTRY_COMPARE_WITH_TIMEOUT(cifra("contadorVacaciones"), QString("1"), 10000);
    // Plain comparisons are enough here: the wait above was for the last counter to be filled.
    QCOMPARE(cifra("contadorPermisos"), "2");
    QCOMPARE(cifra("contadorCorrecciones"), "1");
    // The counters say nothing about the photo or the latest notice, so each has its own wait.
    QTRY_VERIFY(visible(ver("avatarInicio"), "foto"));
    QTRY_VERIFY(ver("ultimoAviso"));
    capturar(ventana_, "e2e_inicio_ana");

    QVERIFY(tocar("mosaicoCredencial"));
    QTRY_VERIFY_WITH_TIMEOUT(ver("listaCredencial"), 10000);
    QTRY_VERIFY(ver("cajaLogo"));
    QTRY_VERIFY(visible(ver("avatarCredencial"), "foto"));
    // Rows are named by position, not by content: fila0 is the employee number here, but another
    // datum for a worker without one.
    QCOMPARE(texto(visible(ver("fila0"), "valor")), "A-0142");
    capturar(ventana_, "e2e_credencial_ana");
    QVERIFY(tocar("volver"));
    // The card page must be gone before the tab beneath it is pressed.
    QTRY_VERIFY(!ver("credencialPage"));

    QVERIFY(tocar("pestana4"));
    QVERIFY(tocar("documentos"));
    QTRY_VERIFY_WITH_TIMEOUT(ver("documento1"), 10000);
    // The first document was accepted beforehand and the second is pending, so both states are
    // seen before anything is pressed.
    QVERIFY(texto(visible(ver("documento0"), "subtitulo")).startsWith("Aceptado el "));
    QCOMPARE(texto(visible(ver("documento1"), "subtitulo")), "Pendiente de aceptar");
    QVERIFY(tocar(visible(ver("documento1"), "cabecera")));
    QVERIFY(!texto(visible(ver("documento1"), "texto")).contains("versión"));
    QVERIFY(tocar(dispuesto(ventana_, "aceptar", 40)));
    QTRY_COMPARE_WITH_TIMEOUT(texto("barraMensajeTexto"), QString("Convenio aceptado"), 10000);
    // Compared without waiting: by the time the bar shows its message, the entry must already say
    // accepted.
    QVERIFY(texto(visible(ver("documento1"), "subtitulo")).startsWith("Aceptado el "));
    capturar(ventana_, "e2e_documentos_ana");

    // Accepted on the service: the next start shows it accepted.
    ventana_ = app_->abrir();
    QVERIFY(ventana_);
    QVERIFY(tocar("pestana4"));
    QVERIFY(tocar("documentos"));
    QTRY_VERIFY_WITH_TIMEOUT(ver("documento1"), 10000);
    QVERIFY(texto(visible(ver("documento1"), "subtitulo")).startsWith("Aceptado el "));
    esperar(Api::i().cerrarSesion());
}

void InformacionE2eTest::elenaSinContactoNiMapa()
{
    QVERIFY(entrar("elena.vargas@demo.mx"));
    QTRY_COMPARE_WITH_TIMEOUT(cifra("contadorVacaciones"), QString("0"), 10000);
    QVERIFY(tocar("mosaicoSoporte"));
    // Waits for the sheet to be fully open, so the checks and the Escape key do not meet it
    // halfway through its entrance.
    QTRY_VERIFY(app_->buscar("hojaSoporte")->property("opened").toBool());
    QVERIFY(ver("sinContacto"));
    QVERIFY(!ver("llamar"));
    QTest::keyClick(ventana_, Qt::Key_Escape);
    // Waits on visible, not opened, so that a sheet still on its way out cannot take the next
    // press.
    QTRY_VERIFY(!app_->buscar("hojaSoporte")->property("visible").toBool());

    QVERIFY(tocar("mosaicoCredencial"));
    QTRY_VERIFY_WITH_TIMEOUT(ver("listaCredencial"), 10000);
    // Her RFC in place of an employee number; no NSS row for a number too short.
    QCOMPARE(texto(visible(ver("fila0"), "valor")), "Operaciones");
    QCOMPARE(texto(visible(ver("fila3"), "valor")), "VARE920417MN5");
    QCOMPARE(texto(visible(ver("fila4"), "valor")), "AB+");
    // Rows 0 to 4 are all there is: the omitted row leaves no gap, and a sixth row would mean it
    // was shown.
    QVERIFY(!ver("fila5"));
    QVERIFY(tocar("volver"));
    QTRY_VERIFY(!ver("credencialPage"));

    QVERIFY(tocar("pestana4"));
    QVERIFY(tocar("miTrabajo"));
    QTRY_VERIFY_WITH_TIMEOUT(ver("listaMiTrabajo"), 10000);
    // Item names carry the label as displayed, with spaces and accents. Finding this row first
    // shows that the list is filled, so the two absences below mean something.
    QVERIFY(ver("filaCentro de trabajo"));
    QVERIFY(!ver("verMapa"));
    QVERIFY(!ver("filaZona para checar"));
    QCOMPARE(texto(visible(ver("diaSábado"), "horas")), "07:00 a 15:00 · comida 30 min");
    capturar(ventana_, "e2e_mi_trabajo_elena");
    esperar(Api::i().cerrarSesion());
}

void InformacionE2eTest::init()
{
    revision::alEmpezar();
}

void InformacionE2eTest::cleanup()
{
    // Runs after each test, failed ones included.
    app_->revisar();
}

QTEST_MAIN(InformacionE2eTest)
#include "informacion_e2e_test.moc"
