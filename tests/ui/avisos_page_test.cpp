#include "app_de_prueba.h"
#include "fixture.h"
#include "lista_larga.h"
#include "manejo.h"

#include <QAccessible>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QTest>

#include <ctime>

using namespace manejo;

namespace {

QJsonObject fixture()
{
    return jsonFixture(QStringLiteral("avisos.json")).object();
}

} // namespace

// The notices tab in the real app: the cards as the worker sees them, a tap that marks one read
// once the service confirms it (the badge follows), the empty and failed loads, the pull to
// reload, and the cards by keyboard and screen reader.
class AvisosPageTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void initTestCase();
    void init();
    void tarjetas();
    void marcarLeido();
    void vaciaYTirarParaRecargar();
    void errorYReintentar();
    void recargaFallidaLoDice();
    void tecladoYLectorDePantalla();
    void listaLarga();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    QQuickItem *en(const QString &tarjeta, const QString &nombre) { return visible(ver(tarjeta), nombre); }
    QString texto(QQuickItem *item) { return item ? item->property("text").toString() : "<nada>"; }
    int bordeDe(const QString &tarjeta)
    {
        return en(tarjeta, "bordeAviso")->property("border").value<QObject *>()->property("width").toInt();
    }
    int pedidas(const QByteArray &metodo, const QString &ruta) const
    {
        int n = 0;
        for (const auto &p : app_.e.servicio.peticiones())
            n += p.metodo == metodo && p.ruta == ruta;
        return n;
    }
    // The card, once its list has been laid out (a tap before that lands elsewhere).
    QQuickItem *tarjeta(const QString &nombre)
    {
        return dispuesto(ventana_, nombre, 100, [](QQuickItem *item) { return item->height() > 40; });
    }
    // Signed in, on the notices tab with its list shown.
    void abrirAvisos()
    {
        ventana_ = app_.abrir();
        QVERIFY(ventana_);
        QVERIFY(pulsar(ventana_, ver("pestana3")));
        QTRY_VERIFY(ver("avisosPage"));
    }

    AppDePrueba &app_ = AppDePrueba::instalar();
    QQuickWindow *ventana_ = nullptr;
};

void AvisosPageTest::initTestCase()
{
    // Six hours behind UTC, no daylight saving time.
    qputenv("TZ", "CST6");
    tzset();
}

void AvisosPageTest::init()
{
    revision::alEmpezar();
    app_.cerrar();
    app_.e.almacen.valores.clear();
    app_.e.servicio.limpiar();
    app_.e.almacen.valores.insert(
        {{"token", "tk"}, {"nombre", "Ana López Hernández"}, {"empresa", "Demo SA"}, {"pin_ofrecido", "1"}});
    app_.e.servicio.responder("GET", "/comunicados", ServicioFalso::json(fixture()));
    app_.responderSolicitudesVacias();
}

void AvisosPageTest::tarjetas()
{
    abrirAvisos();
    QTRY_VERIFY(ver("aviso4"));
    QTRY_COMPARE(texto(ver("insigniaTexto")), QString("4"));
    // Unread: the pill and the wide border; read: neither.
    QVERIFY(en("aviso0", "nuevo"));
    QCOMPARE(bordeDe("aviso0"), 2);
    QVERIFY(!en("aviso3", "nuevo"));
    QCOMPARE(bordeDe("aviso3"), 1);
    QCOMPARE(en("aviso3", "bordeAviso")->property("border").value<QObject *>()->property("color").value<QColor>(),
        QColor(0xE5, 0xE7, 0xEB));
    QCOMPARE(en("aviso0", "bordeAviso")->property("border").value<QObject *>()->property("color").value<QColor>(),
        QColor(0x0F, 0x27, 0x42));
    QCOMPARE(en("aviso0", "tipo")->property("nombre").toString(), "campaign");
    QCOMPARE(en("aviso1", "tipo")->property("nombre").toString(), "event");
    QCOMPARE(texto(en("aviso0", "titulo")), "Cambio de horario en diciembre");
    QCOMPARE(en("aviso0", "titulo")->property("font").value<QFont>().weight(), QFont::ExtraBold);
    QCOMPARE(texto(en("aviso1", "lineaEvento")), "🗓 18/12/2026 19:00  ·  📍 Salón Los Arcos");
    QCOMPARE(texto(en("aviso2", "lineaEvento")), "🗓 16/12/2026 09:30");
    QVERIFY(!en("aviso3", "lineaEvento"));
    QCOMPARE(texto(en("aviso0", "publicado")), "10/12/2026 10:07");
    capturar(ventana_, "avisos_lista");
}

void AvisosPageTest::marcarLeido()
{
    abrirAvisos();
    QVERIFY(tarjeta("aviso0"));
    QTRY_COMPARE(texto(ver("insigniaTexto")), QString("4"));
    app_.e.servicio.responder("POST", "/comunicados/7/leer", ServicioFalso::json({}, 200, 800));
    QVERIFY(pulsar(ventana_, ver("aviso0")));
    QTRY_COMPARE(pedidas("POST", "/comunicados/7/leer"), 1);
    // Unchanged until the service confirms.
    QVERIFY(en("aviso0", "nuevo"));
    QCOMPARE(texto(ver("insigniaTexto")), "4");
    QTRY_VERIFY(!en("aviso0", "nuevo"));
    QCOMPARE(bordeDe("aviso0"), 1);
    QTRY_COMPARE(texto(ver("insigniaTexto")), QString("3"));

    // A read card sends nothing; a refused read changes nothing.
    QVERIFY(pulsar(ventana_, tarjeta("aviso3")));
    app_.e.servicio.responder("POST", "/comunicados/8/leer", ServicioFalso::json({{"error", "No"}}, 500));
    QVERIFY(pulsar(ventana_, ver("aviso1")));
    QTRY_COMPARE(pedidas("POST", "/comunicados/8/leer"), 1);
    QTest::qWait(300);
    QCOMPARE(pedidas("POST", "/comunicados/10/leer"), 0);
    QVERIFY(en("aviso1", "nuevo"));
    QCOMPARE(texto(ver("insigniaTexto")), "3");
    QVERIFY(!Tema::i().avisoVisible());

    // Every change of tab builds the screen anew: it loads again, and the badge follows.
    QJsonObject todoLeido = fixture();
    QJsonArray data;
    for (const QJsonValue &v : todoLeido.value("data").toArray()) {
        QJsonObject a = v.toObject();
        a.insert("leido", true);
        data.append(a);
    }
    todoLeido.insert("data", data);
    app_.e.servicio.responder("GET", "/comunicados", ServicioFalso::json(todoLeido));
    QVERIFY(pulsar(ventana_, ver("pestana0")));
    QTRY_VERIFY(!ver("insignia"));
    QVERIFY(pulsar(ventana_, ver("pestana3")));
    QTRY_VERIFY(ver("aviso0"));
    QVERIFY(!en("aviso0", "nuevo"));
}

void AvisosPageTest::vaciaYTirarParaRecargar()
{
    app_.e.servicio.responder("GET", "/comunicados", ServicioFalso::json({{"sinLeer", 0}, {"data", QJsonArray{}}}));
    abrirAvisos();
    QTRY_VERIFY(ver("sinAvisos"));
    QCOMPARE(texto(ver("sinAvisos")), "Tu empresa no ha publicado avisos.");
    // After a gap of 120 from the top of the list.
    QTRY_VERIFY(qAbs(ver("sinAvisos")->mapToItem(ver("listaAvisos"), QPointF(0, 0)).y() - 120) < 1);
    QVERIFY(!ver("insignia"));
    capturar(ventana_, "avisos_vacio");

    // Pulled down far enough and let go: it loads again.
    app_.e.servicio.responder("GET", "/comunicados", ServicioFalso::json(fixture(), 200, 600));
    const int antes = pedidas("GET", "/comunicados");
    QQuickItem *lista = ver("listaAvisos");
    const QPoint arriba = lista->mapToScene(QPointF(lista->width() / 2, 40)).toPoint();
    QTest::mousePress(ventana_, Qt::LeftButton, Qt::NoModifier, arriba);
    for (int paso = 1; paso <= 20; ++paso) {
        QTest::mouseMove(ventana_, arriba + QPoint(0, paso * 15), 16);
    }
    QTest::mouseRelease(ventana_, Qt::LeftButton, Qt::NoModifier, arriba + QPoint(0, 300), 16);
    QTRY_COMPARE(pedidas("GET", "/comunicados"), antes + 1);
    QTRY_VERIFY(ver("recargandoAvisos"));
    QTRY_VERIFY(ver("aviso0"));
    QVERIFY(!ver("sinAvisos"));
    QTRY_COMPARE(texto(ver("insigniaTexto")), QString("4"));
}

void AvisosPageTest::errorYReintentar()
{
    app_.e.servicio.responder(
        "GET", "/comunicados", ServicioFalso::json({{"error", "Servicio en mantenimiento."}}, 503, 300));
    abrirAvisos();
    QVERIFY(ver("cargandoAvisos"));
    capturar(ventana_, "avisos_cargando");
    QTRY_VERIFY(ver("estadoError"));
    QCOMPARE(texto(ver("estadoErrorTexto")), "Servicio en mantenimiento.");
    // A screen reader hears why the page is empty as the view appears.
    QAccessibleInterface *mensaje = QAccessible::queryAccessibleInterface(ver("estadoErrorTexto"));
    QVERIFY(mensaje);
    QCOMPARE(mensaje->role(), QAccessible::Notification);
    QCOMPARE(mensaje->text(QAccessible::Name), "No se pudo cargar. Servicio en mantenimiento.");
    QVERIFY(!ver("cargandoAvisos"));
    capturar(ventana_, "avisos_error");

    app_.e.servicio.responder("GET", "/comunicados", ServicioFalso::json(fixture(), 200, 300));
    QVERIFY(pulsar(ventana_, ver("reintentar")));
    QTRY_VERIFY(ver("cargandoAvisos"));
    QVERIFY(!ver("estadoError"));
    QTRY_VERIFY(ver("aviso0"));

    // A reload that fails keeps the list and says nothing.
    app_.e.servicio.responder("GET", "/comunicados", ServicioFalso::json({{"error", "No"}}, 500));
    ver("aviso0")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_F5);
    QTest::qWait(300);
    QVERIFY(ver("aviso0"));
    QVERIFY(!ver("estadoError"));
}

// A reload that fails keeps the cards and says, on screen, that they may be old; its "Actualizar"
// loads again, and a load that works takes the line away.
void AvisosPageTest::recargaFallidaLoDice()
{
    app_.e.servicio.responder("GET", "/comunicados", ServicioFalso::json(fixture()));
    abrirAvisos();
    QTRY_VERIFY(ver("aviso0"));
    QVERIFY(!ver("avisosDesactualizado"));
    app_.e.servicio.responder("GET", "/comunicados", ServicioFalso::json({{"error", "No"}}, 500));
    ver("aviso0")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_F5);
    QTRY_VERIFY(ver("avisosDesactualizado"));
    QCOMPARE(texto(ver("avisosDesactualizadoTexto")),
        "No se pudieron actualizar los avisos. Lo que ves puede haber cambiado.");
    QVERIFY(ver("aviso0"));
    QVERIFY(!ver("estadoError"));
    capturar(ventana_, "avisos_desactualizado");

    app_.e.servicio.responder("GET", "/comunicados", ServicioFalso::json(fixture()));
    QVERIFY(pulsar(ventana_, ver("avisosDesactualizadoActualizar")));
    QTRY_VERIFY(!ver("avisosDesactualizado"));
    QVERIFY(ver("aviso0"));
}

void AvisosPageTest::tecladoYLectorDePantalla()
{
    abrirAvisos();
    QTRY_VERIFY(ver("aviso4"));
    QAccessibleInterface *tarjeta = QAccessible::queryAccessibleInterface(ver("aviso1"));
    QCOMPARE(tarjeta->text(QAccessible::Name), "Posada de fin de año");
    QCOMPARE(tarjeta->text(QAccessible::Description),
        "Nuevo. Te esperamos con tu familia. Habrá rifa y cena. Fecha: 18/12/2026 19:00. Lugar: Salón Los Arcos. "
        "08/12/2026 09:00.");

    // Tab from the header reaches the cards in order; Space and Enter mark them read.
    app_.e.servicio.responder("POST", "/comunicados/7/leer", ServicioFalso::json({}));
    app_.e.servicio.responder("POST", "/comunicados/8/leer", ServicioFalso::json({}));
    app_.e.servicio.responder("POST", "/comunicados/9/leer", ServicioFalso::json({}));
    ver("cambiarTema")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_Tab);
    QCOMPARE(ventana_->activeFocusItem(), ver("aviso0"));
    QTest::keyClick(ventana_, Qt::Key_Space);
    QTest::keyClick(ventana_, Qt::Key_Tab);
    QCOMPARE(ventana_->activeFocusItem(), ver("aviso1"));
    QVERIFY(visible(ver("aviso1"), "anilloFoco"));
    // On an unread card the ring is told apart from the unread border: another colour, wider,
    // and clear of the card's edge.
    auto *anillo = qobject_cast<QQuickItem *>(visible(ver("aviso1"), "anilloFoco"));
    QObject *borde = en("aviso1", "bordeAviso");
    QVERIFY(borde && borde->property("border").value<QObject *>());
    const QObject *bordeAnillo = anillo->property("border").value<QObject *>();
    const QObject *bordeTarjeta = borde->property("border").value<QObject *>();
    QVERIFY(bordeAnillo->property("color").value<QColor>() != bordeTarjeta->property("color").value<QColor>());
    QVERIFY(bordeAnillo->property("width").toReal() > bordeTarjeta->property("width").toReal());
    QVERIFY(anillo->mapToItem(ver("aviso1"), QPointF(0, 0)).x() <= -bordeAnillo->property("width").toReal() - 2);
    capturar(ventana_, "avisos_foco");
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_VERIFY(!en("aviso0", "nuevo"));
    QTRY_VERIFY(!en("aviso1", "nuevo"));
    // The press action of a screen reader.
    QAccessible::queryAccessibleInterface(ver("aviso2"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!en("aviso2", "nuevo"));
    QCOMPARE(pedidas("POST", "/comunicados/9/leer"), 1);
    QTRY_COMPARE(texto(ver("insigniaTexto")), QString("1"));
    QCOMPARE(
        QAccessible::queryAccessibleInterface(ver("pestana3"))->text(QAccessible::Description), "1 aviso sin leer");
}

// 10,000 notices: the first 500 show, with a note below the last, and only the cards on screen
// and about exist; Tab reaches every one of them in order, and Shift+Tab goes back to the first.
void AvisosPageTest::listaLarga()
{
    const QJsonArray avisos = lista_larga::de([](int i) {
        return QJsonObject{{"id", i + 1}, {"tipo", i % 3 ? "anuncio" : "evento"},
            {"titulo", "Aviso " + QString::number(i)},
            {"cuerpo", "Del 22 al 31 de diciembre la sucursal abre de 10:00 a 18:00."}, {"leido", i % 2 == 0},
            {"fechaEvento", "2026-12-19T01:00:00Z"}, {"creadoEn", "2026-12-10T16:07:00Z"}};
    });
    app_.e.servicio.responder("GET", "/comunicados", ServicioFalso::json({{"data", avisos}}));
    abrirAvisos();
    QTRY_VERIFY(ver("aviso0"));
    QVERIFY(lista_larga::tarjetas(ver("listaAvisos"), "aviso") <= lista_larga::kTarjetasCreadas);
    QCOMPARE(texto(en("aviso0", "titulo")), "Aviso 0");
    lista_larga::recorrer(ventana_, ver("listaAvisos"), ver("cambiarTema"), "aviso", 500, "notaAvisos",
        "Se muestran los 500 avisos más recientes.");

    // The scrolling keys move the list as they move any page, from a card that lets them through.
    QQuickItem *lista = ver("listaAvisos");
    const auto y = [&] { return lista->property("contentY").toReal(); };
    ver("aviso0")->forceActiveFocus(Qt::TabFocusReason);
    QTRY_COMPARE(y(), lista->property("originY").toReal());
    QTest::keyClick(ventana_, Qt::Key_Down);
    QCOMPARE(y(), lista->property("originY").toReal() + 48);
    QTest::keyClick(ventana_, Qt::Key_End);
    QTRY_VERIFY(ver("notaAvisos") && ver("notaAvisos")->isVisible());
    QTRY_VERIFY(ver("aviso499"));
    QTest::keyClick(ventana_, Qt::Key_Home);
    QTRY_COMPARE(y(), lista->property("originY").toReal());
    QTRY_VERIFY(ver("aviso0"));
}

void AvisosPageTest::cleanup()
{
    app_.revisar();
}

QTEST_MAIN(AvisosPageTest)
#include "avisos_page_test.moc"
