/*
 * Plays the part of the view against the real menu state: a test picks an option, waits for the
 * signal that asks for a pad, and answers it with cerrarPaginaPin. Pin, Tema and the menu share
 * one in-memory Entorno, so the outcome of a flow is read from the stored PIN and from the notice
 * in Tema. Where the real pad would store a new PIN, the test must store it itself before closing
 * the pad. Flows go on through the event loop, so a short fixed wait comes before a check that
 * nothing more happened.
 */
#include "core/pin.h"
#include "core/tema.h"
#include "entorno.h"
#include "esperar.h"
#include "features/mas/mas_state.h"
#include "features/pin/pin_page_state.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The spy keeps the signal's argument as a QVariant that is read back as an int, so the modes are
// converted to int too.
constexpr int kCrear = static_cast<int>(ModoPin::Crear);
constexpr int kVerificar = static_cast<int>(ModoPin::VerificarActual);
const QString kActivado = QStringLiteral("PIN activado. La próxima vez abrirás la app con él.");

// The menu over an in-memory store, with a spy on the pads it asks the view for.
struct Menu
{
    // The menu and both spies are already built when this body runs, so the menu learns of the PIN
    // 2580 as a change after its construction.
    explicit Menu(bool conPin = false)
    {
        if (conPin)
            esperar(pin.establecer("2580"));
    }
    // The mode of the pad the menu asked for last, once it asked for `cuantas` in all.
    int pad(int cuantas)
    {
        // The wait ends as soon as the count is reached, and the second test then rejects a
        // surplus: pad(1) after two requests gives -1, just as a timeout does.
        if (!QTest::qWaitFor([&] { return pads.count() >= cuantas; }, 2000) || pads.count() != cuantas)
            return -1;
        return pads.constLast().constFirst().toInt();
    }
    // A hidden notice reads as empty whatever text Tema may still hold.
    QString aviso() const { return tema.avisoVisible() ? tema.avisoTexto() : QString(); }

    // The order of these members matters: each is built from the ones above it, and destruction
    // runs backwards, so the spies and the menu go before the Pin, Tema and Entorno they were
    // given.
    Entorno e;
    Pin pin{e.api};
    Tema tema{e.api};
    // Held by pointer so that a test can destroy the menu alone while Pin and Tema live on.
    std::unique_ptr<MasState> menu = std::make_unique<MasState>(pin, tema, QStringLiteral("1.1.1+12"));
    QSignalSpy hoja{menu.get(), &MasState::pedirOpcionesPin};
    QSignalSpy pads{menu.get(), &MasState::abrirPaginaPin};
};

} // namespace

// The more menu's state: the PIN entry and its flows through the pad, the message after a
// password change, the version footer.
class MasStateTest : public QObject
{
    Q_OBJECT

private slots:
    void textoVersion_data();
    void textoVersion();
    void subtituloSigueAlPin();
    void hojaSegunElPin();
    void crear_data();
    void crear();
    void cambiar();
    void cambiarCancelado_data();
    void cambiarCancelado();
    void quitar_data();
    void quitar();
    void unPadALaVez();
    void menuDesaparecido();
    void mensajeDeCuatroSegundos();
};

void MasStateTest::textoVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("texto");
    QTest::newRow("nombre y compilación") << "1.1.1+12"
                                          << " · versión 1.1.1 (12)";
    QTest::newRow("sin compilación") << "1.1.1"
                                     << "";
    QTest::newRow("compilación vacía") << "1.1.1+"
                                       << "";
    QTest::newRow("sin nombre") << "+12"
                                << "";
    QTest::newRow("dos +") << "1+2+3"
                           << "";
    QTest::newRow("vacía") << ""
                           << "";
}

void MasStateTest::textoVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, texto);
    QCOMPARE(MasState::textoVersion(version), texto);
}

void MasStateTest::subtituloSigueAlPin()
{
    Menu m;
    QSignalSpy cambios(m.menu.get(), &MasState::pinChanged);
    QCOMPARE(m.menu->subtituloPin(), "Abre la app con un PIN de 4 dígitos");
    esperar(m.pin.establecer("1111"));
    QCOMPARE(m.menu->subtituloPin(), "Activado: abres la app con 4 dígitos");
    esperar(m.pin.quitar());
    QCOMPARE(m.menu->subtituloPin(), "Abre la app con un PIN de 4 dígitos");
    // One notification for storing the PIN and one for removing it; a duplicate would fail here.
    QCOMPARE(cambios.count(), 2);
    QCOMPARE(m.menu->version(), " · versión 1.1.1 (12)");
}

void MasStateTest::hojaSegunElPin()
{
    Menu sin;
    sin.menu->opcionesPin();
    QCOMPARE(sin.hoja.count(), 1);
    QVERIFY(!sin.menu->hojaConPin());
    QCOMPARE(sin.menu->hojaTitulo(), "Crear mi PIN");
    // "Quitar el PIN" is not offered, so it is no answer either.
    sin.menu->elegirQuitarPin();
    // Checking at once would prove nothing, since a pad could still be asked for on a later turn
    // of the event loop.
    QTest::qWait(50);
    QCOMPARE(sin.pads.count(), 0);
    sin.menu->cerrarOpcionesPin();
    QTest::qWait(50);
    QCOMPARE(sin.pads.count(), 0);

    Menu con(true);
    con.menu->opcionesPin();
    QVERIFY(con.menu->hojaConPin());
    QCOMPARE(con.menu->hojaTitulo(), "Cambiar mi PIN");
    // A second press while the sheet is open opens no second sheet.
    con.menu->opcionesPin();
    QCOMPARE(con.hoja.count(), 1);
}

void MasStateTest::crear_data()
{
    QTest::addColumn<bool>("listo");
    QTest::newRow("creado") << true;
    QTest::newRow("cancelado") << false;
}

void MasStateTest::crear()
{
    QFETCH(bool, listo);
    Menu m;
    m.menu->opcionesPin();
    m.menu->elegirPinPrincipal();
    // With no PIN stored, the main option goes directly to creation; cambiar shows the same option
    // starting with verification when there is one.
    QCOMPARE(m.pad(1), kCrear);
    // The pad stores the PIN itself before it reports.
    if (listo)
        esperar(m.pin.establecer("1357"));
    // Storing the PIN must not raise the notice by itself; it waits for the pad to report through
    // cerrarPaginaPin.
    QCOMPARE(m.aviso(), QString());
    m.menu->cerrarPaginaPin(listo);
    QTRY_COMPARE(m.aviso(), listo ? kActivado : QString());
    // When cancelled, the comparison above passes immediately because the notice is already empty,
    // so this wait is what would catch a late one.
    QTest::qWait(50);
    QCOMPARE(m.aviso(), listo ? kActivado : QString());
    QCOMPARE(m.pads.count(), 1);
}

void MasStateTest::cambiar()
{
    Menu m(true);
    m.menu->opcionesPin();
    m.menu->elegirPinPrincipal();
    QCOMPARE(m.pad(1), kVerificar);
    // Nothing is typed here: the menu takes this true as the pad's word that the current PIN was
    // right.
    m.menu->cerrarPaginaPin(true);
    // The right current PIN leads straight to the creation pad.
    QCOMPARE(m.pad(2), kCrear);
    esperar(m.pin.establecer("1111"));
    m.menu->cerrarPaginaPin(true);
    QTRY_COMPARE(m.aviso(), kActivado);
    // Shows that 1111 has replaced 2580, with the same result that cambiarCancelado gets for a PIN
    // still in force.
    QCOMPARE(esperar(m.pin.verificar("1111")).valor, -1);
}

void MasStateTest::cambiarCancelado_data()
{
    QTest::addColumn<bool>("enLaVerificacion");
    QTest::newRow("en el PIN actual") << true;
    QTest::newRow("en el PIN nuevo") << false;
}

void MasStateTest::cambiarCancelado()
{
    QFETCH(bool, enLaVerificacion);
    Menu m(true);
    m.menu->opcionesPin();
    m.menu->elegirPinPrincipal();
    QCOMPARE(m.pad(1), kVerificar);
    // The second row passes the verification first, so the cancellation lands on the creation pad.
    if (!enLaVerificacion) {
        m.menu->cerrarPaginaPin(true);
        QCOMPARE(m.pad(2), kCrear);
    }
    m.menu->cerrarPaginaPin(false);
    QTest::qWait(100);
    // A cancelled pad is followed by no other: one request when verification was cancelled, two
    // when creation was.
    QCOMPARE(m.pads.count(), enLaVerificacion ? 1 : 2);
    QCOMPARE(m.aviso(), QString());
    // The old PIN stays.
    QCOMPARE(esperar(m.pin.verificar("2580")).valor, -1);
}

void MasStateTest::quitar_data()
{
    QTest::addColumn<bool>("listo");
    QTest::newRow("PIN correcto") << true;
    QTest::newRow("cancelado") << false;
}

void MasStateTest::quitar()
{
    QFETCH(bool, listo);
    Menu m(true);
    m.menu->opcionesPin();
    m.menu->elegirQuitarPin();
    QCOMPARE(m.pad(1), kVerificar);
    m.menu->cerrarPaginaPin(listo);
    if (listo) {
        QTRY_COMPARE(m.aviso(), QString("PIN quitado."));
        QVERIFY(!m.pin.activo());
        QCOMPARE(m.e.almacen.valores.value("pin_hash"), "");
    } else {
        QTest::qWait(100);
        QCOMPARE(m.aviso(), QString());
        QVERIFY(m.pin.activo());
    }
    // Removal needs one pad only; unlike a change, a right PIN is not followed by the creation
    // pad.
    QCOMPARE(m.pads.count(), 1);
}

void MasStateTest::unPadALaVez()
{
    Menu m;
    // crearPin needs no sheet. The second call finds the first pad still open and is dropped, so
    // just one request is counted.
    m.menu->crearPin();
    m.menu->crearPin();
    QTest::qWait(50);
    QCOMPARE(m.pads.count(), 1);
    m.menu->cerrarPaginaPin(false);
    QTest::qWait(50);
    // Once closed, the next may open.
    m.menu->crearPin();
    // The spy's count is cumulative, so the pad opened after the cancelled one is number two.
    QCOMPARE(m.pad(2), kCrear);
}

void MasStateTest::menuDesaparecido()
{
    Menu m(true);
    m.menu->opcionesPin();
    m.menu->elegirQuitarPin();
    QCOMPARE(m.pad(1), kVerificar);
    // The shell goes (a 401 elsewhere) while the pad is open: the flow ends without a word.
    m.menu.reset();
    QTest::qWait(100);
    QCOMPARE(m.aviso(), QString());
    QVERIFY(m.pin.activo());
}

void MasStateTest::mensajeDeCuatroSegundos()
{
    Menu m;
    QSignalSpy cambios(m.menu.get(), &MasState::mensajeChanged);
    m.menu->passwordActualizada();
    QCOMPARE(m.menu->mensaje(), "Contraseña actualizada");
    // Together with the timeout below this brackets the duration: the message must still stand
    // after 3 seconds and be gone within about 2 more.
    QTest::qWait(3000);
    QCOMPARE(m.menu->mensaje(), "Contraseña actualizada");
    QTRY_COMPARE_WITH_TIMEOUT(m.menu->mensaje(), QString(), 2000);
    // One change when the message appears and one when it clears.
    QCOMPARE(cambios.count(), 2);
}

QTEST_MAIN(MasStateTest)
#include "mas_state_test.moc"
