/*
 * Sends a request through pedir to a fake service and unwraps the result layer by layer. The outer
 * layer is what esperar reports about the task, the next is an optional that stays empty if the
 * asking object has gone, and the innermost is the answer with its data or its failure.
 */
#include "core/peticion.h"
#include "entorno.h"
#include "esperar.h"

#include <QTest>

#include <memory>

// The one way a screen asks the service: each outcome as the screen gets it, and nothing once the
// asking state has gone.
class PeticionTest : public QObject
{
    Q_OBJECT

private slots:
    void desenlaces_data();
    void desenlaces();
    void estadoDesaparecido();
};

void PeticionTest::desenlaces_data()
{
    QTest::addColumn<ServicioFalso::Respuesta>("respuesta");
    QTest::addColumn<bool>("bien");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("estado");
    QTest::addColumn<bool>("ilegible");

    QTest::newRow("respuesta") << ServicioFalso::json({{"data", QJsonObject{{"n", 1}}}}) << true << "" << 0 << false;
    QTest::newRow("rechazo con su texto")
        << ServicioFalso::json({{"error", "No se pudo."}}, 409) << false << "No se pudo." << 409 << false;
    // The body is replaced by hand because the helper builds objects. "[1]" is valid JSON of the
    // wrong shape, so it counts as unreadable, and its failure carries 0 rather than the 200
    // received.
    ServicioFalso::Respuesta noObjeto = ServicioFalso::json({}, 200);
    noObjeto.cuerpo = "[1]";
    QTest::newRow("cuerpo que no es objeto") << noObjeto << false << ApiError::kInesperado << 0 << true;
    // A cut connection also reports 0 but is not unreadable, since no body was there to judge.
    ServicioFalso::Respuesta cortada;
    cortada.cortar = true;
    QTest::newRow("conexión cortada") << cortada << false << "" << 0 << false;
}

void PeticionTest::desenlaces()
{
    QFETCH(ServicioFalso::Respuesta, respuesta);
    QFETCH(bool, bien);
    QFETCH(QString, error);
    QFETCH(int, estado);
    QFETCH(bool, ilegible);
    Entorno e;
    e.servicio.responder("GET", "/cosa", respuesta);
    QObject pantalla;
    const auto r = esperar(pedir(&pantalla, e.api.get(QStringLiteral("/cosa"))));
    QVERIFY(!r.error);
    // Both layers are checked before the double dereference below, which would be undefined on an
    // empty one.
    QVERIFY(r.valor && *r.valor);
    const Respuesta &respondida = **r.valor;
    QCOMPARE(bool(respondida), bien);
    QCOMPARE(respondida.ilegible, ilegible);
    if (bien) {
        QCOMPARE(respondida.data().toObject().value("n").toInt(), 1);
        QVERIFY(respondida.error().isEmpty());
        // A good answer has no failure to inspect, so the checks on fallo must not be reached.
        return;
    }
    QVERIFY(!respondida.error().isEmpty());
    // An empty expectation means that some text is required but its wording is left open.
    if (!error.isEmpty())
        QCOMPARE(respondida.error(), error);
    QCOMPARE(respondida.fallo->estado, estado);
    QVERIFY(respondida.data().isUndefined());
}

void PeticionTest::estadoDesaparecido()
{
    Entorno e;
    e.servicio.responder("GET", "/cosa", ServicioFalso::json({{"data", 1}}, 200, 200));
    auto pantalla = std::make_unique<QObject>();
    auto tarea = pedir(pantalla.get(), e.api.get(QStringLiteral("/cosa")));
    // The event loop has not run since the request was made, so the asking object is gone before
    // any answer can be handled.
    pantalla.reset();
    const auto r = esperar(std::move(tarea));
    QVERIFY(!r.error);
    QVERIFY(r.valor);
    // The task still finishes, so whoever awaits it is not left hanging; it just delivers an empty
    // optional.
    QVERIFY(!r.valor->has_value());
}

QTEST_GUILESS_MAIN(PeticionTest)
#include "peticion_test.moc"
