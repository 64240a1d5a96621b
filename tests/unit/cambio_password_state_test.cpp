/*
 * Drives CambioPasswordState against the fake service of Entorno, from the typed passwords to the
 * message and the flags that the dialog would show. Each test builds a Dialogo, scripts the
 * service's answer for the route, calls guardar() and then reads the state back. The answer has to
 * be scripted before guardar(), which starts the request. guardar() returns while the request is
 * still out, so results that depend on the answer are awaited with the QTRY macros, which keep the
 * event loop running.
 */
#include "entorno.h"
#include "features/mas/cambio_password_state.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString kRuta = QStringLiteral("/password/cambiar");

// The members are built in declaration order: estado needs the api of e, and the spy needs estado.
// Destruction runs backwards, so the state goes before the service it talks to.
struct Dialogo
{
    Dialogo(const QString &actual, const QString &nueva, const QString &repite)
    {
        estado.setActual(actual);
        estado.setNueva(nueva);
        estado.setRepite(repite);
    }
    int enviadas() const
    {
        // Requests are counted by route alone, each match adding 1, so a repeated or unwanted send
        // shows up as a number above the expected one.
        int n = 0;
        for (const auto &p : e.servicio.peticiones())
            n += p.ruta == kRuta;
        return n;
    }

    Entorno e;
    CambioPasswordState estado{e.api};
    QSignalSpy guardado{&estado, &CambioPasswordState::guardado};
};

} // namespace

// The password-change dialog's state: the mismatch check, the busy flag, the service's refusal.
class CambioPasswordStateTest : public QObject
{
    Q_OBJECT

private slots:
    void noCoinciden_data();
    void noCoinciden();
    void rechazoDelServicio();
    void aceptada();
    void falloQueNoEsDelServicio_data();
    void falloQueNoEsDelServicio();
};

void CambioPasswordStateTest::noCoinciden_data()
{
    QTest::addColumn<QString>("nueva");
    QTest::addColumn<QString>("repite");
    QTest::newRow("distintas") << "nueva123"
                               << "nueva124";
    QTest::newRow("un espacio de más") << "nueva123"
                                       << "nueva123 ";
    QTest::newRow("mayúsculas") << "Nueva123"
                                << "nueva123";
    QTest::newRow("repetición vacía") << "nueva123"
                                      << "";
}

void CambioPasswordStateTest::noCoinciden()
{
    QFETCH(QString, nueva);
    QFETCH(QString, repite);
    Dialogo d("vieja123", nueva, repite);
    // Attached after the constructor has filled in the three fields, so only signals from
    // guardar() are counted.
    QSignalSpy errores(&d.estado, &CambioPasswordState::errorChanged);
    d.estado.guardar();
    QCOMPARE(d.estado.error(), "Las dos contraseñas nuevas no coinciden.");
    QVERIFY(!d.estado.ocupado());
    // Again: the same message, announced anew.
    d.estado.guardar();
    // Three changes for two saves: the first sets the message, the second clears it and sets it
    // again. Without the clearing, an equal text would not be announced.
    QCOMPARE(errores.count(), 3);
    // Gives a request sent by mistake time to reach the fake service before the count is read.
    QTest::qWait(100);
    QCOMPARE(d.enviadas(), 0);
}

void CambioPasswordStateTest::rechazoDelServicio()
{
    Dialogo d("vieja123", "nueva123", "nueva123");
    // The answer is a 400 held back 300 ms, which leaves time to see the busy flag and to try a
    // second save.
    d.e.servicio.responder(
        "POST", kRuta, ServicioFalso::json({{"error", "La contraseña actual no es correcta."}}, 400, 300));
    d.estado.setMostrar(true);
    d.estado.guardar();
    QVERIFY(d.estado.ocupado());
    QCOMPARE(d.estado.error(), "");
    // A second save while busy sends nothing.
    d.estado.guardar();
    QTRY_VERIFY(!d.estado.ocupado());
    QCOMPARE(d.estado.error(), "La contraseña actual no es correcta.");
    QCOMPARE(d.enviadas(), 1);
    QCOMPARE(d.e.servicio.peticiones().constLast().json(),
        (QJsonObject{{"passwordActual", "vieja123"}, {"passwordNueva", "nueva123"}}));
    QCOMPARE(d.guardado.count(), 0);
    // What was typed stays.
    QCOMPARE(d.estado.actual(), "vieja123");
    QCOMPARE(d.estado.nueva(), "nueva123");
    QCOMPARE(d.estado.repite(), "nueva123");
    QVERIFY(d.estado.mostrar());

    // The next attempt clears the message while it runs.
    d.estado.guardar();
    QCOMPARE(d.estado.error(), "");
    QTRY_VERIFY(!d.estado.ocupado());
}

void CambioPasswordStateTest::aceptada()
{
    Dialogo d("vieja123", "nueva123", "nueva123");
    d.e.servicio.responder("POST", kRuta, ServicioFalso::json({{"data", QJsonObject{{"ok", true}}}}));
    d.estado.guardar();
    QTRY_COMPARE(d.guardado.count(), 1);
    QCOMPARE(d.estado.error(), "");
    // Still busy while the dialog closes: nothing more can be sent.
    QVERIFY(d.estado.ocupado());
}

void CambioPasswordStateTest::falloQueNoEsDelServicio_data()
{
    QTest::addColumn<QByteArray>("cuerpo");
    // The first two bodies are valid JSON but no object, the third is cut off halfway. All must
    // end in the same general message, with the busy flag clear and no guardado.
    QTest::newRow("lista") << QByteArray("[1, 2]");
    QTest::newRow("texto") << QByteArray("\"ok\"");
    QTest::newRow("JSON roto") << QByteArray("{\"data\":");
}

void CambioPasswordStateTest::falloQueNoEsDelServicio()
{
    QFETCH(QByteArray, cuerpo);
    Dialogo d("vieja123", "nueva123", "nueva123");
    ServicioFalso::Respuesta r;
    r.cuerpo = cuerpo;
    d.e.servicio.responder("POST", kRuta, r);
    d.estado.guardar();
    QTRY_VERIFY(!d.estado.ocupado());
    QCOMPARE(d.estado.error(), "Ocurrió un error inesperado. Intenta de nuevo.");
    QCOMPARE(d.guardado.count(), 0);
}

QTEST_MAIN(CambioPasswordStateTest)
#include "cambio_password_state_test.moc"
