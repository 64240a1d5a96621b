#include "app_de_prueba.h"
#include "core/pin.h"
#include "esperar.h"
#include "lector.h"
#include "manejo.h"
#include "platform/lanzador.h"

#include <QCryptographicHash>
#include <QQuickItem>
#include <QTest>

using namespace manejo;

namespace {

const QString kManifiesto = QStringLiteral("/assets/descargas/version.json");
const QString kDescarga = QStringLiteral("/descargas/Asistelo-Windows-Setup-9.0.0.exe");
const QByteArray kInstalador = QByteArray(256 * 1024, 'M');

ServicioFalso::Respuesta archivo(int retrasoMs = 0)
{
    ServicioFalso::Respuesta r;
    r.cuerpo = kInstalador;
    r.tipo = "application/octet-stream";
    r.retrasoMs = retrasoMs;
    return r;
}

} // namespace

// The about screen in the real app: the version and the legal links, the update card in each
// state of the updater, and the account deletion from its refusal to the sign-in screen.
class AcercaPageTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void initTestCase();
    void init();
    void sinOfertaVersionYEnlaces();
    void ofertaDescargaYFalla();
    void eliminarCuenta();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    QString texto(QQuickItem *item) { return item ? item->property("text").toString() : "<nada>"; }
    QString texto(const QString &nombre) { return texto(ver(nombre)); }
    bool abierto(const QString &nombre)
    {
        QObject *popup = app_.buscar(nombre);
        return popup && popup->property("opened").toBool();
    }
    void quieto()
    {
        if (QObject *pila = app_.buscar("pila"))
            QTRY_VERIFY(!pila->property("busy").toBool());
    }
    bool tocar(QQuickItem *item)
    {
        quieto();
        if (!item)
            return false;
        item->forceActiveFocus();
        QTest::qWait(50);
        return pulsar(ventana_, item);
    }
    bool tocar(const QString &nombre) { return tocar(dispuesto(ventana_, nombre, 40)); }
    void abrirAcerca()
    {
        ventana_ = app_.abrir();
        QVERIFY(ventana_);
        QVERIFY(tocar("pestana4"));
        QTRY_VERIFY(ver("mas"));
        QVERIFY(tocar("acercaDe"));
        QTRY_VERIFY(ver("acercaPage"));
        quieto();
    }
    // The offer of a version 9.0.0 whose installer has this digest, published by a check.
    void ofrecer(const QString &sha256)
    {
        app_.e.servicio.responder("GET", kManifiesto,
            ServicioFalso::json(QJsonObject{{"empleado",
                QJsonObject{{"version", "9.0.0"}, {"url", "https://" + app_.e.servicio.host() + kDescarga},
                    {"sha256", sha256}}}}));
        esperar(app_.e.actualizador.revisar());
        QVERIFY(app_.e.actualizador.hayOferta());
    }

    AppDePrueba &app_ = AppDePrueba::instalar();
    LanzadorGrabador lanzador_;
    QQuickWindow *ventana_ = nullptr;
};

void AcercaPageTest::initTestCase()
{
    lector::activar();
    Lanzador::instalar(&lanzador_);
}

void AcercaPageTest::init()
{
    revision::alEmpezar();
    app_.cerrar();
    app_.e.almacen.valores.clear();
    app_.e.servicio.limpiar();
    lanzador_.abiertas.clear();
    lanzador_.abre = true;
    app_.e.almacen.valores.insert({{"token", "tk"}, {"nombre", "Ana López Hernández"},
        {"empresa", "Comercializadora del Bajío"}, {"clienteId", "demo-bajio"}, {"pin_ofrecido", "1"}});
    esperar(app_.e.api.cargar());
    // No offer unless a test publishes one.
    app_.e.servicio.responder("GET", kManifiesto, ServicioFalso::json(QJsonObject{}));
    esperar(app_.e.actualizador.revisar());
}

void AcercaPageTest::sinOfertaVersionYEnlaces()
{
    abrirAcerca();
    QVERIFY(!ver("tarjetaActualizacion"));
    QCOMPARE(texto("version"), "1.1.1 (compilación 12)");
    QCOMPARE(lector::de(ver("tarjetaVersion"))->text(QAccessible::Description), "1.1.1 (compilación 12)");
    // The version card stands first.
    QVERIFY(ver("tarjetaVersion")->mapToScene({0, 0}).y() < ver("terminos")->mapToScene({0, 0}).y());
    QVERIFY(ver("tarjetaVersion")->mapToScene({0, 0}).y() < 100);
    QCOMPARE(lector::nombre(ver("eliminarCuenta")), "Eliminar mi cuenta");
    capturar(ventana_, "acerca");

    QVERIFY(tocar("terminos"));
    QVERIFY(lector::presionar(ver("privacidad")));
    QVERIFY(tocar("comoEliminar"));
    QCOMPARE(lanzador_.abiertas.size(), 3);
    QStringList rutas;
    for (const QUrl &u : lanzador_.abiertas) {
        QCOMPARE(u.scheme(), "https");
        rutas << u.path();
    }
    QCOMPARE(rutas, QStringList({"/terminos/", "/privacidad/", "/eliminar-cuenta/"}));
    QVERIFY(!ver("barraMensaje"));

    lanzador_.abre = false;
    QVERIFY(tocar("privacidad"));
    QTRY_COMPARE(texto("barraMensajeTexto"), "No se pudo abrir el enlace.");
    capturar(ventana_, "acerca_enlace_fallido");
    // Gone after its 4 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!ver("barraMensaje"), 6000);
}

void AcercaPageTest::ofertaDescargaYFalla()
{
    const QString mala = QString(64, u'a');
    ofrecer(mala);
    abrirAcerca();
    QQuickItem *tarjeta = ver("tarjetaActualizacion");
    QVERIFY(tarjeta);
    QCOMPARE(texto("textoOferta"), "Hay una versión nueva: 9.0.0");
    QVERIFY(ver("notaActualizacion"));
    // With an offer, the update card stands first.
    QTRY_VERIFY(tarjeta->mapToScene({0, 0}).y() < ver("tarjetaVersion")->mapToScene({0, 0}).y());
    QVERIFY(ver("actualizarAhora"));
    QVERIFY(!ver("progresoActualizacion"));
    QVERIFY(!ver("fallaActualizacion"));
    capturar(ventana_, "acerca_oferta");

    // Downloading: the bar in place of the button, moving while the size is not known yet.
    app_.e.servicio.responder("GET", kDescarga, archivo(2500));
    QVERIFY(tocar("actualizarAhora"));
    QTRY_VERIFY(ver("progresoActualizacion"));
    QVERIFY(!ver("actualizarAhora"));
    QVERIFY(ver("progresoActualizacion")->property("indeterminate").toBool());
    // The focus on the button pressed moves to the bar in its place, which a reader knows as one.
    QCOMPARE(ventana_->activeFocusItem(), ver("progresoActualizacion"));
    QCOMPARE(lector::de(ver("progresoActualizacion"))->role(), QAccessible::ProgressBar);
    QVERIFY(lector::de(ver("progresoActualizacion"))->valueInterface());
    capturar(ventana_, "acerca_descargando");

    // The digest does not match: the button is back, the message in red under the note.
    QTRY_VERIFY_WITH_TIMEOUT(ver("fallaActualizacion"), 8000);
    QCOMPARE(lector::nombre(ver("fallaActualizacion")),
        "El archivo descargado no coincide con su huella de seguridad. No se instaló.");
    QVERIFY(ver("actualizarAhora"));
    QVERIFY(!ver("progresoActualizacion"));
    // The column lays the new message out on its next polish, not when it appears.
    QTRY_VERIFY(ver("fallaActualizacion")->mapToScene({0, 0}).y() > ver("notaActualizacion")->mapToScene({0, 0}).y());
    QVERIFY(app_.e.instalador.iniciados.isEmpty());
    capturar(ventana_, "acerca_falla");

    // A dropped download: the network message.
    ServicioFalso::Respuesta cortada;
    cortada.cortar = true;
    app_.e.servicio.responder("GET", kDescarga, cortada);
    QVERIFY(tocar("actualizarAhora"));
    QTRY_COMPARE_WITH_TIMEOUT(
        lector::nombre(ver("fallaActualizacion")), "No se pudo descargar la actualización. Revisa tu internet.", 8000);
    QVERIFY(app_.e.instalador.iniciados.isEmpty());
}

void AcercaPageTest::eliminarCuenta()
{
    // The sign-in screen it ends on shows the last employer's brand.
    app_.e.servicio.responder("GET", "/empresa/demo-bajio", ServicioFalso::json({{"data", QJsonObject()}}));
    abrirAcerca();
    // A PIN set during this run, so the app is not locked.
    app_.e.almacen.valores.insert({{"pin_sal", "s"}, {"pin_hash", Pin::hash("1234", "s")}, {"pin_intentos", "0"}});
    esperar(Pin::i().cargar());
    QVERIFY(Pin::i().activo());

    // "Cancelar" changes nothing.
    QVERIFY(tocar("eliminarCuenta"));
    QTRY_VERIFY(abierto("dialogoEliminar"));
    QVERIFY(escribir(ventana_, dispuesto(ventana_, "passwordEliminar"), "algo"));
    QVERIFY(tocar("cancelarEliminar"));
    // Gone once its closing has played.
    QTRY_VERIFY(!app_.buscar("dialogoEliminar"));
    QVERIFY(ver("acercaPage"));
    QVERIFY(app_.e.api.sesion());

    // A wrong password: "Eliminando…" with both buttons off, then the refusal in the dialog.
    app_.e.servicio.responder("POST", "/cuenta/eliminar",
        ServicioFalso::json(QJsonObject{{"error", "La contraseña no es correcta."}}, 400, 3000));
    QVERIFY(tocar("eliminarCuenta"));
    QTRY_VERIFY(abierto("dialogoEliminar"));
    QQuickItem *campo = dispuesto(ventana_, "passwordEliminar");
    QVERIFY(campo);
    QCOMPARE(texto(campo), "");
    QCOMPARE(texto("avisoEliminar"),
        "Se eliminará tu acceso a esta app y se cerrará tu sesión. No podrás volver a entrar hasta que tu empresa te "
        "dé acceso de nuevo.");
    QCOMPARE(lector::nombre(campo), "Escribe tu contraseña para confirmar");
    QVERIFY(escribir(ventana_, campo, "equivocada"));
    QCOMPARE(campo->property("displayText").toString(), QString(10, u'•'));
    QCOMPARE(lector::nombre(ver("verPasswordEliminar")), "Mostrar contraseña");
    capturar(ventana_, "eliminar_cuenta");
    // A tap outside does not close it.
    QTest::mouseClick(ventana_, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::qWait(100);
    QVERIFY(abierto("dialogoEliminar"));

    QVERIFY(tocar("confirmarEliminar"));
    QTRY_COMPARE(lector::nombre(ver("confirmarEliminar")), "Eliminando…");
    QVERIFY(!ver("cancelarEliminar")->isEnabled());
    QVERIFY(ver("confirmarEliminar")->property("bloqueado").toBool());
    capturar(ventana_, "eliminar_cuenta_ocupado");
    // Neither Escape closes it while busy, nor reaches the page behind.
    QVERIFY(ver("confirmarEliminar")->property("ocupado").toBool());
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTest::qWait(100);
    QVERIFY(abierto("dialogoEliminar"));
    QVERIFY(ver("acercaPage"));
    QTRY_COMPARE(lector::nombre(ver("errorEliminar")), "La contraseña no es correcta.");
    QVERIFY(ver("cancelarEliminar")->isEnabled());
    QCOMPARE(texto(campo), "equivocada");
    QVERIFY(app_.e.api.sesion());
    QCOMPARE(app_.e.almacen.valores.value("pin_hash"), Pin::hash("1234", "s"));
    QVERIFY(tocar("verPasswordEliminar"));
    QTRY_COMPARE(campo->property("displayText").toString(), "equivocada");
    QCOMPARE(lector::nombre(ver("verPasswordEliminar")), "Ocultar contraseña");
    capturar(ventana_, "eliminar_cuenta_rechazo");

    // The right one: the PIN and the token go, the worker lands on sign-in without a question,
    // with the employer's identity kept for its branding.
    app_.e.servicio.responder(
        "POST", "/cuenta/eliminar", ServicioFalso::json(QJsonObject{{"data", QJsonObject{{"ok", true}}}}));
    campo->setProperty("text", "Asistelo2026");
    QVERIFY(tocar("confirmarEliminar"));
    QTRY_VERIFY(app_.buscar("loginPage"));
    // Said on arrival, in the message line a reader is told of, as a confirmation.
    QTRY_COMPARE(texto("mensaje"), QString("Tu cuenta se eliminó."));
    QCOMPARE(ver("mensaje")->property("color").value<QColor>(), QColor(0x15, 0x80, 0x3D));
    QTRY_VERIFY(!app_.e.almacen.valores.contains("token"));
    QVERIFY(!app_.e.api.sesion());
    QCOMPARE(app_.e.almacen.valores.value("pin_hash"), "");
    QVERIFY(!Pin::i().activo());
    QCOMPARE(app_.e.almacen.valores.value("clienteId"), "demo-bajio");
    QCOMPARE(app_.e.api.clienteId(), "demo-bajio");
    QVERIFY(!app_.buscar("preguntaSalir") || !app_.buscar("preguntaSalir")->property("visible").toBool());
    // The last deletion request; the shell's own loads may come after it.
    QJsonObject cuerpo;
    for (const ServicioFalso::Peticion &p : app_.e.servicio.peticiones())
        if (p.ruta == "/cuenta/eliminar")
            cuerpo = p.json();
    QCOMPARE(cuerpo, (QJsonObject{{"password", "Asistelo2026"}, {"confirmar", true}}));
}

void AcercaPageTest::cleanup()
{
    app_.revisar();
}

QTEST_MAIN(AcercaPageTest)
#include "acerca_page_test.moc"
