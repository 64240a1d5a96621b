/*
 * Drives the state of the documents page against a fake HTTP service and checks what its cards,
 * its saving flag and its messages show. Pantalla does the usual setup: it scripts the list,
 * constructs the state, which starts loading by itself, and then attaches a spy to the message
 * signal. Tests wait for the list view before they script the next replies, since a later reply
 * for the same path replaces the earlier one. The time zone is fixed once at the start, because
 * the acceptance dates are compared as local time.
 */
#include "core/json.h"
#include "entorno.h"
#include "features/documentos/documentos_page_state.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <ctime>
#include <memory>

namespace {

using Vista = DocumentosPageState::Vista;

// Builds the reply's shape, with the documents one level below "data". errorDeCarga sends the same
// envelope without that list to get a broken answer.
QJsonObject lista(const QJsonArray &documentos)
{
    return QJsonObject{{"data", QJsonObject{{"documentos", documentos}}}};
}

// An accepted document with the version mark in its title, where it must stay. The next one is
// pending and has its mark in the text, where it must go together with the two line breaks before
// it.
const QJsonObject kRegistro{{"titulo", "Acuerdo de registro (versión 2)"}, {"texto", "Acepto registrar mi asistencia."},
    {"aceptado", true}, {"aceptadoEn", "2025-03-05T16:07:00Z"}, {"puedeAceptar", false}};
const QJsonObject kConfidencialidad{{"titulo", "Convenio de confidencialidad"},
    {"texto", "Guardaré reserva.\n\n(versión 3)"}, {"aceptado", false}, {"puedeAceptar", true}};

// The index follows the order of the reply and must lie within the list, so callers wait for the
// list view first.
QVariantMap documento(const DocumentosPageState &s, int i)
{
    return s.documentosVista().at(i).toMap();
}

// The environment is declared first and so destroyed last, after the spy and the state that uses
// its api.
struct Pantalla
{
    explicit Pantalla(const QJsonArray &documentos = {kRegistro, kConfidencialidad})
    {
        e.servicio.responder("GET", "/mis-documentos", ServicioFalso::json(lista(documentos)));
        // Created here and not in an initialiser, because the request starts with the construction
        // and its reply must be scripted by then.
        estado = std::make_unique<DocumentosPageState>(e.api);
        // Attached before the event loop runs again, so no message that follows a reply can be
        // missed.
        mensajes = std::make_unique<QSignalSpy>(estado.get(), &DocumentosPageState::mensaje);
    }
    Entorno e;
    std::unique_ptr<DocumentosPageState> estado;
    std::unique_ptr<QSignalSpy> mensajes;
};

} // namespace

// "Mis documentos": the cards' texts, the version marks removed, the one saving flag and the
// outcomes of an acceptance.
class DocumentosPageStateTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void limpiarTexto_data();
    void limpiarTexto();
    void tarjetas();
    void aceptadoSinFechaYBanderas();
    void aceptarYRecargar();
    void unaBanderaParaTodos();
    void aceptarRechazado();
    void recargaFallidaTrasAceptar();
    void listaRota_data();
    void listaRota();
    void textosLargos();
    void errorDeCarga();
};

// Qt Test calls this once before the other slots, so the zone is in place before a date is
// formatted.
void DocumentosPageStateTest::initTestCase()
{
    // Six hours behind UTC, no daylight saving time.
    qputenv("TZ", "CST6");
    // Makes the C library read TZ again; not every time function does so by itself. In this POSIX
    // notation a positive number lies west of UTC, so "CST6" means UTC-6.
    tzset();
}

void DocumentosPageStateTest::limpiarTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("limpio");
    // Each mark goes together with the blanks, tabs or line breaks before it: " (versión 1)", then
    // the line break with its two blanks and "(versión 22)", then the tab and "(versión 3)". What
    // remains is "Uno", "." and "Dos", joined without a gap.
    QTest::newRow("varias marcas con sus blancos") << "Uno (versión 1).\n  (versión 22)Dos\t(versión 3)"
                                                   << "Uno.Dos";
    // At least one digit is required, so neither an empty mark nor a letter is removed.
    QTest::newRow("sin número no es marca") << "Ver (versión ) y (versión x)"
                                            << "Ver (versión ) y (versión x)";
    QTest::newRow("otra palabra no es marca") << "Texto (version 2)"
                                              << "Texto (version 2)";
    // Blanks that do not precede a mark stay: the text is not trimmed at its ends.
    QTest::newRow("sin marcas") << "  Tal cual  "
                                << "  Tal cual  ";
}

void DocumentosPageStateTest::limpiarTexto()
{
    QFETCH(QString, texto);
    QFETCH(QString, limpio);
    QCOMPARE(DocumentosPageState::limpiarTexto(texto), limpio);
}

void DocumentosPageStateTest::tarjetas()
{
    Pantalla p;
    QCOMPARE(p.estado->vista(), Vista::Cargando);
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    QCOMPARE(p.estado->documentosVista().size(), 2);
    // The title keeps its mark; the date is local time (six hours behind UTC here).
    QCOMPARE(documento(*p.estado, 0).value("titulo").toString(), "Acuerdo de registro (versión 2)");
    // 16:07 UTC less six hours is 10:07 on the same day.
    QCOMPARE(documento(*p.estado, 0).value("subtitulo").toString(), "Aceptado el 05/03/2025 10:07");
    QVERIFY(documento(*p.estado, 0).value("aceptado").toBool());
    QCOMPARE(documento(*p.estado, 1).value("texto").toString(), "Guardaré reserva.");
    QCOMPARE(documento(*p.estado, 1).value("subtitulo").toString(), "Pendiente de aceptar");
    QVERIFY(documento(*p.estado, 1).value("puedeAceptar").toBool());

    // The empty array is passed explicitly, as leaving it out would give the two default
    // documents. No documents is a valid list and not an error.
    Pantalla vacia(QJsonArray{});
    QTRY_COMPARE(vacia.estado->vista(), Vista::Lista);
    QVERIFY(vacia.estado->documentosVista().isEmpty());
}

void DocumentosPageStateTest::aceptadoSinFechaYBanderas()
{
    // Odd values that must not break the list: dates that are missing or cannot be used, a number
    // as title, and flags of the wrong type. listaRota has the values that do break it.
    Pantalla p(QJsonArray{
        QJsonObject{{"titulo", "A"}, {"aceptado", true}},
        QJsonObject{{"titulo", "B"}, {"aceptado", true}, {"aceptadoEn", "ayer"}},
        QJsonObject{{"titulo", 7}, {"aceptado", "true"}, {"puedeAceptar", "true"}},
        QJsonObject{{"titulo", "D"}, {"aceptado", 1}, {"puedeAceptar", QJsonValue::Null}},
        QJsonObject{{"titulo", "E"}, {"aceptado", true}, {"aceptadoEn", "0001-01-01T00:00:00Z"}},
    });
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    QCOMPARE(p.estado->documentosVista().size(), 5);
    // A date that is missing or none is not shown: the acceptance without "el" before nothing.
    QCOMPARE(documento(*p.estado, 0).value("subtitulo").toString(), "Aceptado");
    // "ayer" is text, the right type, but no date: it is dropped and the document stays. The year
    // 1 in the last element is likewise treated as no date.
    QCOMPARE(documento(*p.estado, 1).value("subtitulo").toString(), "Aceptado");
    QCOMPARE(documento(*p.estado, 4).value("subtitulo").toString(), "Aceptado");
    // Only exact trues count.
    QCOMPARE(documento(*p.estado, 2).value("titulo").toString(), "7");
    // The text "true" is not the boolean, so such a document neither counts as accepted nor offers
    // the button.
    QVERIFY(!documento(*p.estado, 2).value("aceptado").toBool());
    QVERIFY(!documento(*p.estado, 2).value("puedeAceptar").toBool());
    // The same for 1 and null: a flag of the wrong type reads as false and does not fail the load.
    QVERIFY(!documento(*p.estado, 3).value("aceptado").toBool());
    QVERIFY(!documento(*p.estado, 3).value("puedeAceptar").toBool());
}

void DocumentosPageStateTest::aceptarYRecargar()
{
    Pantalla p;
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    QJsonObject aceptado = kConfidencialidad;
    aceptado["aceptado"] = true;
    aceptado["aceptadoEn"] = "2026-12-15T18:30:00Z";
    p.e.servicio.responder("POST", "/mis-documentos/confidencialidad/aceptar", 200, QJsonObject{{"ok", true}});
    // Scripted only after the first list has arrived; any earlier, the first load would already
    // show the convention as accepted.
    p.e.servicio.responder("GET", "/mis-documentos", ServicioFalso::json(lista({kRegistro, aceptado})));
    p.estado->aceptarConvenio();
    // The flag is up as soon as the call returns, before a reply can come in.
    QVERIFY(p.estado->guardando());
    QTRY_COMPARE(p.mensajes->count(), 1);
    QCOMPARE(p.mensajes->constFirst().constFirst().toString(), "Convenio aceptado");
    QVERIFY(!p.estado->guardando());
    // The reload came before the message.
    QCOMPARE(documento(*p.estado, 1).value("subtitulo").toString(), "Aceptado el 15/12/2026 12:30");
    const auto peticiones = p.e.servicio.peticiones();
    QCOMPARE(peticiones.at(1).metodo, "POST");
    QCOMPARE(peticiones.at(1).json(), (QJsonObject{{"acepto", true}}));
    // The first list, the acceptance and the reload; the acceptance is the second, at index 1.
    QCOMPARE(peticiones.size(), 3);
}

void DocumentosPageStateTest::unaBanderaParaTodos()
{
    // Two pending cards, so both would offer the button.
    Pantalla p(QJsonArray{kConfidencialidad, kConfidencialidad});
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    p.e.servicio.responder(
        "POST", "/mis-documentos/confidencialidad/aceptar", ServicioFalso::json(QJsonObject(), 200, 200));
    // Nothing runs the event loop between the two calls, so the first is certainly still
    // unanswered when the second comes.
    p.estado->aceptarConvenio();
    // The other card's button while the first runs: one flag, so no second request.
    p.estado->aceptarConvenio();
    QVERIFY(p.estado->guardando());
    QTRY_COMPARE(p.mensajes->count(), 1);
    // Only POST requests are counted, since the reload after the acceptance adds a GET.
    int posts = 0;
    for (const auto &r : p.e.servicio.peticiones())
        posts += r.metodo == "POST";
    QCOMPARE(posts, 1);
}

void DocumentosPageStateTest::aceptarRechazado()
{
    Pantalla p;
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    p.e.servicio.responder("POST", "/mis-documentos/confidencialidad/aceptar", 409,
        QJsonObject{{"error", "El convenio ya no está vigente"}});
    p.estado->aceptarConvenio();
    QTRY_COMPARE(p.mensajes->count(), 1);
    // The refusal shows the service's own text, through the same signal that announces a success.
    QCOMPARE(p.mensajes->constFirst().constFirst().toString(), "El convenio ya no está vigente");
    QVERIFY(!p.estado->guardando());
    QCOMPARE(p.estado->vista(), Vista::Lista);
    QCOMPARE(documento(*p.estado, 1).value("subtitulo").toString(), "Pendiente de aceptar");
    // No reload after a refusal.
    QCOMPARE(p.e.servicio.peticiones().size(), 2);
}

void DocumentosPageStateTest::recargaFallidaTrasAceptar()
{
    Pantalla p;
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    p.e.servicio.responder("POST", "/mis-documentos/confidencialidad/aceptar", 200, QJsonObject());
    // Replaces the list scripted by Pantalla, so the acceptance succeeds and only the reload after
    // it fails.
    p.e.servicio.responder("GET", "/mis-documentos", 502, QJsonObject{{"error", "Servicio saturado"}});
    // The view is recorded while the signal is being emitted. Looking at it after the wait would
    // not tell whether the error view came before or after the message.
    QList<Vista> vistaAlMensaje;
    connect(
        p.estado.get(), &DocumentosPageState::mensaje, p.estado.get(), [&] { vistaAlMensaje << p.estado->vista(); });
    p.estado->aceptarConvenio();
    QTRY_COMPARE(p.mensajes->count(), 1);
    // The error view first, then the acceptance is still announced.
    QCOMPARE(vistaAlMensaje, QList<Vista>{Vista::Error});
    QCOMPARE(p.estado->error(), "Servicio saturado");
    // The failed reload does not turn the outcome into a failure: the acceptance went through, and
    // its message says so.
    QCOMPARE(p.mensajes->constFirst().constFirst().toString(), "Convenio aceptado");
    QVERIFY(!p.estado->guardando());
}

void DocumentosPageStateTest::errorDeCarga()
{
    // Pantalla is not used, because it scripts a valid list and here the first load has to fail.
    Entorno e;
    e.servicio.responder("GET", "/mis-documentos", 500, QJsonObject{{"error", "Mantenimiento"}});
    DocumentosPageState s(e.api);
    QTRY_COMPARE(s.vista(), Vista::Error);
    QCOMPARE(s.error(), "Mantenimiento");
    // Without a list of documents the answer is broken.
    e.servicio.responder("GET", "/mis-documentos", ServicioFalso::json(QJsonObject{{"data", QJsonObject()}}, 200, 100));
    s.reintentar();
    // This check matters for the next one: if the old error view were still there, waiting for
    // Error would pass at once without a new answer.
    QCOMPARE(s.vista(), Vista::Cargando);
    QTRY_COMPARE(s.vista(), Vista::Error);
    QCOMPARE(s.error(), ApiError::kInesperado);
    // A valid list after two failures: the error view is not final, and a retry leads out of it.
    e.servicio.responder("GET", "/mis-documentos", ServicioFalso::json(lista({kRegistro})));
    s.reintentar();
    QTRY_COMPARE(s.vista(), Vista::Lista);
}

// A list with an element that is no document is broken, not shorter or blank: a failed load.
void DocumentosPageStateTest::listaRota_data()
{
    QTest::addColumn<QJsonArray>("documentos");
    // One wrong element fails the whole list, even though the document before it is valid.
    QTest::newRow("elemento texto") << QJsonArray{kRegistro, "no es un documento"};
    QTest::newRow("sólo números") << QJsonArray{1, 2};
    QTest::newRow("sin título") << QJsonArray{QJsonObject{{"texto", "Acepto."}, {"aceptado", false}}};
    // Null counts as no title, the same as leaving it out. A number would pass, as
    // aceptadoSinFechaYBanderas shows.
    QTest::newRow("título null") << QJsonArray{QJsonObject{{"titulo", QJsonValue::Null}}};
    QTest::newRow("título objeto") << QJsonArray{QJsonObject{{"titulo", QJsonObject{}}}};
    // The text may be missing, but when present it cannot be a list.
    QTest::newRow("texto lista") << QJsonArray{QJsonObject{{"titulo", "A"}, {"texto", QJsonArray{}}}};
    // A date of the wrong type breaks the list, unlike a text that is no date, which is only left
    // out of the subtitle.
    QTest::newRow("fecha número") << QJsonArray{QJsonObject{{"titulo", "A"}, {"aceptado", true}, {"aceptadoEn", 1}}};
}

void DocumentosPageStateTest::listaRota()
{
    QFETCH(QJsonArray, documentos);
    Pantalla p(documentos);
    QTRY_COMPARE(p.estado->vista(), Vista::Error);
    QCOMPARE(p.estado->error(), ApiError::kInesperado);
    // Nothing of the valid elements is kept: the list is empty beside the error.
    QVERIFY(p.estado->documentosVista().isEmpty());
}

// Titles and bodies are cut for their places; a body of a million blanks before a version mark
// is cleaned without the search going over it again from each blank.
void DocumentosPageStateTest::textosLargos()
{
    // 1 << 20 is 1,048,576 characters, far above both the title's limit and the body's.
    const QString mega(1 << 20, u'a');
    Pantalla p(QJsonArray{QJsonObject{{"titulo", mega}, {"texto", mega}},
        QJsonObject{{"titulo", "B"}, {"texto", QString(1 << 20, u' ') + "(versión 2)"}}});
    QTRY_COMPARE(p.estado->vista(), Vista::Lista);
    // Started after the list has arrived, so it covers only the reading of the cards. The time is
    // printed and not compared, so a slow machine does not fail the test.
    QElapsedTimer reloj;
    reloj.start();
    const QVariantMap largo = documento(*p.estado, 0);
    QVERIFY(largo.value("titulo").toString().size() < 300);
    QVERIFY(largo.value("titulo").toString().endsWith("… (texto recortado)"));
    // The body is cut at exactly kMaxLargo characters and the mark is added after them, so the
    // total is longer than the limit.
    QCOMPARE(largo.value("texto").toString().size(), json::kMaxLargo + QString("… (texto recortado)").size());
    // The mark has 19 characters, so 30 leaves room for it. The bound holds whether the blanks go
    // with the version mark or are cut before it is reached.
    QVERIFY(documento(*p.estado, 1).value("texto").toString().size() <= json::kMaxLargo + 30);
    qInfo("documentos de 1 MB leídos en %lld ms", reloj.elapsed());
}

QTEST_MAIN(DocumentosPageStateTest)
#include "documentos_page_state_test.moc"
