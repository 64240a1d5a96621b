/*
 * Drives five list screens against the fake service to check how long answers are cut to 500 rows
 * and how a reload reaches the model. The helper abrir() stores the service's answer, builds the
 * screen's state and leaves in a Pantalla the model and a row reader, so the tests treat the five
 * alike. Loading is asynchronous, so a test waits on the row count or on a signal before it
 * compares. To reload, it replaces the stored answer and invokes the state's method by name, since
 * the state is held as a plain QObject.
 */
#include "core/tema.h"
#include "entorno.h"
#include "features/avisos/avisos_page_state.h"
#include "features/correcciones/correcciones_state.h"
#include "features/documentos/documentos_page_state.h"
#include "features/solicitudes/permisos_state.h"
#include "features/vacaciones/vacaciones_page_state.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One list screen over the fake service: its state, the model its view shows and what tells one
// row from another (the n of the element "n" of the answer).
struct Pantalla
{
    // Declaration order matters: tema is built from e.api, and estado, built from both, is
    // destroyed before them.
    Entorno e;
    Tema tema{e.api};
    std::unique_ptr<QObject> estado;
    // Taken from estado and not deleted here; it is null until abrir() runs.
    QAbstractItemModel *modelo = nullptr;
    // Captures the Pantalla by reference, so the object must stay where it was when abrir() filled
    // it.
    std::function<QString(int)> clave;
};

// One element carries fields for all five screens. Both id and titulo hold the index, so whichever
// a screen exposes, row 2 reads "2".
QJsonArray elementos(int n)
{
    QJsonArray r;
    for (int i = 0; i < n; ++i) {
        const QString num = QString::number(i);
        r.append(QJsonObject{{"id", num}, {"titulo", num}, {"texto", "Texto"}, {"tipo", "permiso"},
            {"estado", "solicitada"}, {"fechaInicio", "2026-08-03"}, {"fechaFin", "2026-08-04"},
            {"fecha", "2026-08-03"}, {"dias", 2}, {"creadoEn", "2026-12-10T16:07:00Z"}});
    }
    return r;
}

// The answer is registered before the state is built because the tests call no load of their own
// after this.
void abrir(Pantalla &p, const QString &lista, int n)
{
    ServicioFalso &s = p.e.servicio;
    // The inner lambda copies rol, which is gone once the outer one returns; p is kept by
    // reference.
    const auto fila
        = [&p](int rol) { return [&p, rol](int i) { return p.modelo->data(p.modelo->index(i, 0), rol).toString(); }; };
    const auto id
        = [&p](int i) { return p.modelo->data(p.modelo->index(i, 0), Qt::UserRole).toMap().value("id").toString(); };
    if (lista == u"documentos") {
        // Documents and vacations nest their array in an object under "data"; the other three put
        // the array there directly.
        s.responder(
            "GET", "/mis-documentos", ServicioFalso::json({{"data", QJsonObject{{"documentos", elementos(n)}}}}));
        auto *d = new DocumentosPageState(p.e.api);
        p.estado.reset(d), p.modelo = d->filas();
        // Rows are told apart by titulo here, not by id as in the three request lists.
        p.clave = [&p](int i) {
            return p.modelo->data(p.modelo->index(i, 0), Qt::UserRole).toMap().value("titulo").toString();
        };
    } else if (lista == u"avisos") {
        s.responder("GET", "/comunicados", ServicioFalso::json({{"data", elementos(n)}}));
        auto *a = new AvisosPageState(p.e.api);
        p.estado.reset(a), p.modelo = a->avisos(), p.clave = fila(ListaAvisos::Titulo);
    } else if (lista == u"permisos") {
        s.responder("GET", "/permisos", ServicioFalso::json({{"data", elementos(n)}}));
        auto *f = new PermisosState(p.e.api, p.tema);
        p.estado.reset(f), p.modelo = f->filas(), p.clave = id;
    } else if (lista == u"correcciones") {
        s.responder("GET", "/correcciones", ServicioFalso::json({{"data", elementos(n)}}));
        auto *f = new CorreccionesState(p.e.api, p.tema);
        p.estado.reset(f), p.modelo = f->filas(), p.clave = id;
    } else {
        s.responder("GET", "/vacaciones", ServicioFalso::json({{"data", QJsonObject{{"solicitudes", elementos(n)}}}}));
        auto *f = new VacacionesPageState(p.e.api, p.tema);
        p.estado.reset(f), p.modelo = f->filas(), p.clave = id;
    }
}

} // namespace

// A list answer longer than any worker's is cut in the screen's state, with a note that says so,
// and the model a list view shows changes only the rows that change on a reload.
class RecorteListasTest : public QObject
{
    Q_OBJECT

private slots:
    void recorte_data();
    void recorte();
    void recargaDelMismoLargo_data();
    void recargaDelMismoLargo();
};

void RecorteListasTest::recorte_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<int>("recibidos");
    QTest::addColumn<int>("mostrados");
    QTest::addColumn<QString>("nota");
    const QString solicitudes = "Se muestran las 500 solicitudes más recientes.";
    const struct
    {
        const char *lista;
        QString nota;
    } listas[] = {{"documentos", "Se muestran los primeros 500 documentos."},
        {"avisos", "Se muestran los 500 avisos más recientes."}, {"permisos", solicitudes},
        {"correcciones", solicitudes}, {"vacaciones", solicitudes}};
    // Three rows per screen pin the limit: 500 fits and leaves the note empty, 501 is the first
    // length cut, and 10000 is far past it.
    for (const auto &l : listas) {
        QTest::addRow("%s: 500, todos", l.lista) << l.lista << 500 << 500 << QString();
        QTest::addRow("%s: 501, los primeros 500", l.lista) << l.lista << 501 << 500 << l.nota;
        QTest::addRow("%s: 10000, los primeros 500", l.lista) << l.lista << 10000 << 500 << l.nota;
    }
}

void RecorteListasTest::recorte()
{
    QFETCH(QString, lista);
    QFETCH(int, recibidos);
    QFETCH(int, mostrados);
    QFETCH(QString, nota);
    Pantalla p;
    abrir(p, lista, recibidos);
    // Waits for any row, not the expected count, so a wrong cut fails at once in the next
    // comparison with its real number.
    QTRY_VERIFY_WITH_TIMEOUT(p.modelo->rowCount() > 0, 10000);
    QCOMPARE(p.modelo->rowCount(), mostrados);
    QCOMPARE(p.estado->property("nota").toString(), nota);
    // In the order received: the first ones are kept.
    QCOMPARE(p.clave(0), "0");
    // With 501 received, row 499 must read "499"; had the last 500 been kept, it would read "500".
    QCOMPARE(p.clave(mostrados - 1), QString::number(mostrados - 1));

    // A shorter answer afterwards takes the note away.
    if (lista == u"documentos")
        p.e.servicio.responder(
            "GET", "/mis-documentos", ServicioFalso::json({{"data", QJsonObject{{"documentos", elementos(3)}}}}));
    else if (lista == u"avisos")
        p.e.servicio.responder("GET", "/comunicados", ServicioFalso::json({{"data", elementos(3)}}));
    else if (lista == u"vacaciones")
        p.e.servicio.responder(
            "GET", "/vacaciones", ServicioFalso::json({{"data", QJsonObject{{"solicitudes", elementos(3)}}}}));
    else
        p.e.servicio.responder("GET", "/" + lista, ServicioFalso::json({{"data", elementos(3)}}));
    // A name that cannot be invoked returns false and fails here. The documents state reloads
    // through a different method from the rest.
    QVERIFY(QMetaObject::invokeMethod(p.estado.get(), lista == u"documentos" ? "reintentar" : "cargar"));
    // The first load left 500 rows, so a count of 3 can come only from the new answer.
    QTRY_COMPARE(p.modelo->rowCount(), 3);
    QCOMPARE(p.estado->property("nota").toString(), QString());
}

void RecorteListasTest::recargaDelMismoLargo_data()
{
    // An empty visto means the role yields the text itself; otherwise the role yields a map and
    // visto is the key to read.
    QTest::addColumn<QString>("lista");
    QTest::addColumn<int>("rol");
    QTest::addColumn<QString>("visto");
    QTest::newRow("permisos") << "permisos" << int(Qt::UserRole) << "estadoTexto";
    QTest::newRow("avisos") << "avisos" << int(ListaAvisos::Titulo) << "";
}

void RecorteListasTest::recargaDelMismoLargo()
{
    QFETCH(QString, lista);
    QFETCH(int, rol);
    QFETCH(QString, visto);
    Pantalla p;
    abrir(p, lista, 3);
    // The first load must finish before the spies are attached, or its own signals would be
    // counted as the reload's.
    QTRY_COMPARE(p.modelo->rowCount(), 3);
    // Checks the model's consistency as it changes and reports violations as test failures.
    // Declared after p, it goes before the model does.
    QAbstractItemModelTester probador(p.modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reinicios(p.modelo, &QAbstractItemModel::modelReset);
    QSignalSpy cambios(p.modelo, &QAbstractItemModel::dataChanged);

    // The second one changed (a request answered, a notice retitled): the view keeps its cards,
    // and the second row says what changed.
    QJsonArray otra = elementos(3);
    QJsonObject segunda = otra.at(1).toObject();
    segunda.insert("estado", "aprobada");
    segunda.insert("titulo", "Otro");
    otra.replace(1, segunda);
    p.e.servicio.responder(
        "GET", "/" + (lista == u"avisos" ? QString("comunicados") : lista), ServicioFalso::json({{"data", otra}}));
    QVERIFY(QMetaObject::invokeMethod(p.estado.get(), "cargar"));
    // The row count stays at 3 across this reload, so the signal is what shows that the answer
    // arrived.
    QTRY_COMPARE(cambios.size(), 1);
    QCOMPARE(reinicios.size(), 0);
    const int primera = cambios.at(0).at(0).value<QModelIndex>().row();
    const int ultima = cambios.at(0).at(1).value<QModelIndex>().row();
    // The reported range need only include row 1: 1 to 1 passes, and so does 0 to 2.
    QVERIFY(primera <= 1 && ultima >= 1);
    const QVariant dato = p.modelo->data(p.modelo->index(1, 0), rol);
    // Both fields were changed in the same element, so each screen is checked by the one it shows:
    // the title for notices, the status text for leave requests.
    QCOMPARE(visto.isEmpty() ? dato.toString() : dato.toMap().value(visto).toString(),
        visto.isEmpty() ? "Otro" : "Aprobada");
}

QTEST_MAIN(RecorteListasTest)
#include "recorte_listas_test.moc"
