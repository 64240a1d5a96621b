/*
 * Drives the account-deletion state against a fake service and checks what is sent, when the state
 * is busy and which message remains. Each test builds its own Dialogo, scripts an answer for the
 * deletion route, then calls eliminar(), which returns before the answer arrives, so results are
 * awaited with the QTRY macros. Answers must be scripted before that call. A refusal or failure
 * ends the busy flag and leaves a message, while success emits eliminada and stays busy.
 */
#include "entorno.h"
#include "esperar.h"
#include "features/acerca/eliminar_cuenta_state.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString kRuta = QStringLiteral("/cuenta/eliminar");

struct Dialogo
{
    // Runs after e.api is constructed, so a test that needs the stored session has to call
    // cargar() itself.
    Dialogo() { e.almacen.valores.insert({{"token", "tk"}, {"nombre", "Ana"}}); }
    // Counts requests to the deletion route only, so other traffic cannot alter the result; each
    // match adds 1.
    int enviadas() const
    {
        int n = 0;
        for (const auto &p : e.servicio.peticiones())
            n += p.ruta == kRuta;
        return n;
    }

    // Declaration order matters: estado uses e.api and the spy watches estado, so they are built
    // in this order and destroyed in reverse.
    Entorno e;
    EliminarCuentaState estado{e.api};
    QSignalSpy eliminada{&estado, &EliminarCuentaState::eliminada};
};

} // namespace

// The account-deletion dialog's state: what it sends, the busy flag, the refusal kept in the
// dialog with the password, and failures that are no refusal.
class EliminarCuentaStateTest : public QObject
{
    Q_OBJECT

private slots:
    void rechazoConservaLaPassword();
    void aceptada();
    void passwordVaciaSeEnvia();
    void fallos_data();
    void fallos();
    void ojo();
};

void EliminarCuentaStateTest::rechazoConservaLaPassword()
{
    Dialogo d;
    esperar(d.e.api.cargar());
    // The 300 ms delay keeps the first request in flight while the busy flag and the second press
    // are checked.
    d.e.servicio.responder("POST", kRuta, ServicioFalso::json({{"error", "La contraseña no es correcta."}}, 400, 300));
    d.estado.setPassword("  mi clave ");
    d.estado.eliminar();
    QVERIFY(d.estado.ocupado());
    // A second press while busy sends nothing.
    d.estado.eliminar();
    QTRY_VERIFY(!d.estado.ocupado());
    QCOMPARE(d.estado.error(), "La contraseña no es correcta.");
    QCOMPARE(d.estado.password(), "  mi clave ");
    QCOMPARE(d.enviadas(), 1);
    const auto peticion = d.e.servicio.peticiones().constLast();
    QCOMPARE(peticion.metodo, "POST");
    // The surrounding spaces must reach the service untrimmed, since they may be part of the
    // password.
    QCOMPARE(peticion.json(), (QJsonObject{{"password", "  mi clave "}, {"confirmar", true}}));
    QCOMPARE(peticion.cabeceras.value("authorization"), "Bearer tk");
    QCOMPARE(d.eliminada.count(), 0);
    // The session stays.
    QVERIFY(d.e.api.sesion());

    // The next attempt clears the message while it runs.
    d.estado.eliminar();
    QCOMPARE(d.estado.error(), "");
    QTRY_VERIFY(!d.estado.ocupado());
}

void EliminarCuentaStateTest::aceptada()
{
    Dialogo d;
    d.e.servicio.responder("POST", kRuta, ServicioFalso::json({{"data", QJsonObject{{"ok", true}}}}));
    d.estado.setPassword("Asistelo2026");
    d.estado.eliminar();
    QTRY_COMPARE(d.eliminada.count(), 1);
    QCOMPARE(d.estado.error(), "");
    // Still busy while the dialog closes: nothing more can be sent.
    QVERIFY(d.estado.ocupado());
}

void EliminarCuentaStateTest::passwordVaciaSeEnvia()
{
    Dialogo d;
    d.e.servicio.responder("POST", kRuta, ServicioFalso::json({{"error", "Escribe tu contraseña."}}, 400));
    d.estado.eliminar();
    QTRY_VERIFY(!d.estado.ocupado());
    // An empty password is not stopped locally; the service refuses it and its text becomes the
    // error.
    QCOMPARE(d.e.servicio.peticiones().constLast().json(), (QJsonObject{{"password", ""}, {"confirmar", true}}));
    QCOMPARE(d.estado.error(), "Escribe tu contraseña.");
}

void EliminarCuentaStateTest::fallos_data()
{
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<bool>("cortar");
    // Valid JSON, but an array where an object is expected, so it fails like the truncated body
    // below.
    QTest::newRow("lista") << QByteArray("[1, 2]") << false;
    QTest::newRow("JSON roto") << QByteArray("{\"data\":") << false;
    QTest::newRow("conexión cortada") << QByteArray() << true;
}

void EliminarCuentaStateTest::fallos()
{
    QFETCH(QByteArray, cuerpo);
    QFETCH(bool, cortar);
    Dialogo d;
    ServicioFalso::Respuesta r;
    r.cuerpo = cuerpo;
    r.cortar = cortar;
    d.e.servicio.responder("POST", kRuta, r);
    d.estado.eliminar();
    QTRY_VERIFY_WITH_TIMEOUT(!d.estado.ocupado(), 10000);
    // Only the cut connection blames the network; both unusable bodies give the generic message.
    QCOMPARE(d.estado.error(),
        cortar ? "Sin conexión con el servidor. Revisa tu internet e intenta de nuevo."
               : "Ocurrió un error inesperado. Intenta de nuevo.");
    QCOMPARE(d.eliminada.count(), 0);
}

void EliminarCuentaStateTest::ojo()
{
    Dialogo d;
    QVERIFY(!d.estado.mostrar());
    QCOMPARE(d.estado.ayudaOjo(), "Mostrar contraseña");
    d.estado.alternarMostrar();
    QVERIFY(d.estado.mostrar());
    QCOMPARE(d.estado.ayudaOjo(), "Ocultar contraseña");
}

QTEST_MAIN(EliminarCuentaStateTest)
#include "eliminar_cuenta_state_test.moc"
