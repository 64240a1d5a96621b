#include "core/api.h"
#include "core/pin.h"
#include "core/tema.h"
#include "esperar.h"
#include "features/pin/pin_page_state.h"
#include "platform/memory_store.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A store whose every operation takes a moment, as the real one does, so a check is still
// running when the next key arrives.
class AlmacenLento : public MemoryStore
{
public:
    QCoro::Task<std::optional<QString>> leer(QString clave) override
    {
        co_await QCoro::sleepFor(demora);
        co_return co_await MemoryStore::leer(clave);
    }
    QCoro::Task<> escribir(QString clave, QString valor) override
    {
        co_await QCoro::sleepFor(demora);
        co_await MemoryStore::escribir(clave, valor);
    }
    QCoro::Task<> borrar(QString clave) override
    {
        co_await QCoro::sleepFor(demora);
        co_await MemoryStore::borrar(clave);
    }

    std::chrono::milliseconds demora{0};
};

// The PIN pad's services over an in-memory store; no request leaves the test.
struct Servicios
{
    AlmacenLento almacen;
    Api api{almacen, Api::Config{QStringLiteral("localhost:1"), {}}};
    Pin pin{api};
    Tema tema{api};
    int expiraciones = 0;

    Servicios()
    {
        api.alExpirar = [this] { ++expiraciones; };
    }
};

void teclear(PinPageState &s, const QString &digitos)
{
    for (const QChar c : digitos)
        s.digito(c.digitValue());
}

} // namespace

class PinPageStateTest : public QObject
{
    Q_OBJECT

private slots:
    void digitosYBorrar();
    void teclas_data();
    void teclas();
    void crearCoincide();
    void crearNoCoincide();
    void incorrectoCuentaHastaCerrarSesion_data();
    void incorrectoCuentaHastaCerrarSesion();
    void correcto();
    void teclasIgnoradasMientrasComprueba();
    void fallaDelAlmacen();
};

void PinPageStateTest::digitosYBorrar()
{
    Servicios sv;
    PinPageState s(sv.pin, sv.api, sv.tema);
    s.setModo(ModoPin::Crear);
    // Each digit added or removed is told; nothing else is.
    QSignalSpy progreso(&s, &PinPageState::progreso);

    s.borrar();
    QCOMPARE(s.llenos(), 0);
    teclear(s, "12");
    QCOMPARE(s.llenos(), 2);
    s.borrar();
    QCOMPARE(s.llenos(), 1);
    teclear(s, "907");
    QCOMPARE(s.llenos(), 4);
    QVERIFY(s.ocupado());
    // A fifth digit changes nothing.
    s.digito(5);
    QCOMPARE(s.llenos(), 4);
    QCOMPARE(progreso.size(), 6);
    // The 150 ms pause keeps the fourth dot, then the repeat starts from empty with "1907" kept.
    QTest::qWait(50);
    QCOMPARE(s.llenos(), 4);
    QTRY_VERIFY_WITH_TIMEOUT(!s.ocupado(), 1000);
    QCOMPARE(s.titulo(), "Repite tu PIN");
    QCOMPARE(s.llenos(), 0);
    QCOMPARE(progreso.size(), 6);
    teclear(s, "1907");
    QTRY_VERIFY(sv.pin.activo());
    QCOMPARE(esperar(sv.pin.verificar("1907")).valor, -1);
}

// The keyboard's keys, with "12" entered: the digits of the main row and of the keypad (and a
// digit typed with Shift, as on layouts where digits need it) add one, Backspace removes one;
// what is not the pad's goes on.
void PinPageStateTest::teclas_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<bool>("tomada");
    QTest::addColumn<int>("llenos");

    QTest::newRow("0") << int(Qt::Key_0) << 0 << true << 3;
    QTest::newRow("9") << int(Qt::Key_9) << 0 << true << 3;
    QTest::newRow("5 del teclado numérico") << int(Qt::Key_5) << int(Qt::KeypadModifier) << true << 3;
    QTest::newRow("7 con mayúsculas") << int(Qt::Key_7) << int(Qt::ShiftModifier) << true << 3;
    QTest::newRow("retroceso") << int(Qt::Key_Backspace) << 0 << true << 1;
    QTest::newRow("Ctrl+5") << int(Qt::Key_5) << int(Qt::ControlModifier) << false << 2;
    QTest::newRow("Alt+5") << int(Qt::Key_5) << int(Qt::AltModifier) << false << 2;
    QTest::newRow("Ctrl+retroceso") << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << false << 2;
    QTest::newRow("letra") << int(Qt::Key_A) << 0 << false << 2;
    QTest::newRow("suprimir") << int(Qt::Key_Delete) << 0 << false << 2;
    QTest::newRow("espacio") << int(Qt::Key_Space) << 0 << false << 2;
    QTest::newRow("intro") << int(Qt::Key_Return) << 0 << false << 2;
}

void PinPageStateTest::teclas()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(bool, tomada);
    QFETCH(int, llenos);
    Servicios sv;
    PinPageState s(sv.pin, sv.api, sv.tema);
    s.setModo(ModoPin::Crear);
    teclear(s, "12");
    QCOMPARE(s.tecla(tecla, modificadores), tomada);
    QCOMPARE(s.llenos(), llenos);
}

void PinPageStateTest::crearCoincide()
{
    Servicios sv;
    PinPageState s(sv.pin, sv.api, sv.tema);
    QSignalSpy listo(&s, &PinPageState::listo);
    s.setModo(ModoPin::Crear);
    QCOMPARE(s.titulo(), "Crea tu PIN de 4 dígitos");

    teclear(s, "4321");
    QTRY_COMPARE(s.titulo(), QString("Repite tu PIN"));
    teclear(s, "4321");
    QTRY_COMPARE(listo.size(), 1);
    QVERIFY(sv.pin.activo());
    QCOMPARE(esperar(sv.pin.verificar("4321")).valor, -1);
    // Done: the page takes no more keys until its owner removes it.
    QVERIFY(s.ocupado());
    s.digito(1);
    QCOMPARE(s.llenos(), 4);
}

void PinPageStateTest::crearNoCoincide()
{
    Servicios sv;
    PinPageState s(sv.pin, sv.api, sv.tema);
    QSignalSpy listo(&s, &PinPageState::listo);
    s.setModo(ModoPin::Crear);

    teclear(s, "1111");
    QTRY_COMPARE(s.titulo(), QString("Repite tu PIN"));
    teclear(s, "1112");
    QCOMPARE(s.leyenda(), "Los PIN no coinciden. Inténtalo de nuevo.");
    QVERIFY(s.conError());
    QCOMPARE(s.titulo(), "Crea tu PIN de 4 dígitos");
    QCOMPARE(s.llenos(), 0);
    QVERIFY(!s.ocupado());
    QCOMPARE(listo.size(), 0);
    QVERIFY(!sv.pin.activo());

    // The next digit clears the message; the new entry is a first entry again.
    s.digito(2);
    QVERIFY(s.leyenda().isEmpty());
    QVERIFY(!s.conError());
    teclear(s, "222");
    QTRY_COMPARE(s.titulo(), QString("Repite tu PIN"));
}

void PinPageStateTest::incorrectoCuentaHastaCerrarSesion_data()
{
    QTest::addColumn<ModoPin>("modo");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("desbloquear") << ModoPin::Desbloquear << "Escribe tu PIN";
    QTest::newRow("verificarActual") << ModoPin::VerificarActual << "Escribe tu PIN actual";
}

void PinPageStateTest::incorrectoCuentaHastaCerrarSesion()
{
    QFETCH(ModoPin, modo);
    QFETCH(QString, titulo);
    Servicios sv;
    esperar(sv.api.guardarSesion("tk", "Ana", "Demo"));
    esperar(sv.pin.establecer("2580"));
    PinPageState s(sv.pin, sv.api, sv.tema);
    QSignalSpy listo(&s, &PinPageState::listo);
    s.setModo(modo);
    QCOMPARE(s.titulo(), titulo);
    QCOMPARE(s.puedeVolver(), modo != ModoPin::Desbloquear);
    QCOMPARE(s.conUsarPassword(), modo == ModoPin::Desbloquear);

    const QStringList leyendas{"PIN incorrecto. Te quedan 4 intentos.", "PIN incorrecto. Te quedan 3 intentos.",
        "PIN incorrecto. Te quedan 2 intentos.", "PIN incorrecto. Te quedan 1 intento."};
    for (const QString &leyenda : leyendas) {
        teclear(s, "0000");
        QTRY_COMPARE(s.leyenda(), leyenda);
        QVERIFY(s.conError());
        QCOMPARE(s.llenos(), 0);
        QVERIFY(!s.ocupado());
        // Backspace with no digits does nothing and leaves the message.
        s.borrar();
        QCOMPARE(s.leyenda(), leyenda);
        QVERIFY(s.conError());
    }
    QCOMPARE(sv.expiraciones, 0);

    teclear(s, "0000");
    QTRY_COMPARE(sv.expiraciones, 1);
    QCOMPARE(sv.tema.avisoTexto(), "Demasiados intentos. Entra con tu contraseña.");
    QVERIFY(sv.tema.avisoError());
    QVERIFY(sv.tema.avisoVisible());
    QVERIFY(!sv.pin.activo());
    QVERIFY(!sv.api.sesion());
    QVERIFY(!sv.almacen.valores.contains("token"));
    QCOMPARE(listo.size(), 0);
    // After the lock-out the pad takes no more keys.
    QVERIFY(s.ocupado());
    s.borrar();
    s.digito(2);
    QCOMPARE(s.llenos(), 4);
}

void PinPageStateTest::correcto()
{
    Servicios sv;
    esperar(sv.pin.establecer("2580"));
    PinPageState s(sv.pin, sv.api, sv.tema);
    QSignalSpy listo(&s, &PinPageState::listo);

    teclear(s, "0000");
    QTRY_VERIFY(!s.leyenda().isEmpty());
    teclear(s, "2580");
    QTRY_COMPARE(listo.size(), 1);
    QCOMPARE(sv.almacen.valores.value("pin_intentos"), "0");
    s.borrar();
    s.digito(1);
    QCOMPARE(s.llenos(), 4);
    QCOMPARE(listo.size(), 1);
}

void PinPageStateTest::teclasIgnoradasMientrasComprueba()
{
    Servicios sv;
    esperar(sv.pin.establecer("2580"));
    sv.almacen.demora = 40ms;
    PinPageState s(sv.pin, sv.api, sv.tema);
    QSignalSpy listo(&s, &PinPageState::listo);

    teclear(s, "1234");
    QVERIFY(s.ocupado());
    sv.almacen.registro.clear();
    s.borrar();
    teclear(s, "2580");
    QCOMPARE(s.llenos(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(s.leyenda(), QString("PIN incorrecto. Te quedan 4 intentos."), 2000);
    // Only the one check ran: its reads and the counter's write.
    QCOMPARE(sv.almacen.registro.count("escribir pin_intentos"), 1);
    QCOMPARE(listo.size(), 0);
}

void PinPageStateTest::fallaDelAlmacen()
{
    Servicios sv;
    esperar(sv.pin.establecer("2580"));
    sv.almacen.fallar = true;
    PinPageState s(sv.pin, sv.api, sv.tema);
    QSignalSpy listo(&s, &PinPageState::listo);

    teclear(s, "2580");
    QTest::qWait(50);
    // Nothing to tell the worker here: the pad stays as it was, the lock screen keeps its password way.
    QVERIFY(s.ocupado());
    QCOMPARE(listo.size(), 0);
    QCOMPARE(sv.expiraciones, 0);
}

QTEST_MAIN(PinPageStateTest)
#include "pin_page_state_test.moc"
