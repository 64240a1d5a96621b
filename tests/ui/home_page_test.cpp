#include "app_de_prueba.h"
#include "core/pin.h"
#include "features/recordatorios/recordatorios.h"
#include "lector.h"
#include "manejo.h"
#include "platform/inicio_con_sesion.h"
#include "raiz_state.h"

#include <QAccessible>
#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace manejo;

namespace {

// A notices answer with this many notices, all unread.
QJsonObject avisosSinLeer(int cuantos)
{
    QJsonArray data;
    for (int i = 1; i <= cuantos; ++i)
        data.append(
            QJsonObject{{"id", i}, {"tipo", i % 3 ? "anuncio" : "evento"}, {"titulo", QString("Aviso %1").arg(i)},
                {"cuerpo", "Texto del aviso."}, {"leido", false}, {"creadoEn", "2026-12-10T16:07:00Z"}});
    return {{"sinLeer", cuantos}, {"data", data}};
}

QAccessibleInterface *accesible(QQuickItem *item)
{
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}

} // namespace

// The signed-in home in the real app: the tabs and their bar, the PIN offer, the more menu's PIN
// and password flows through the real pad and dialog, the theme and the sign-out.
class HomePageTest : public QObject
{
    Q_OBJECT

private slots:
    void atajos();
    void cleanup();
    void init();
    void pestanasYBarra();
    void tecladoYLectorDePantalla();
    void ofertaDePinUnaVez();
    void ofertaDePinAceptada();
    void pinDesdeElMenu();
    void cambiarPassword();
    void cambiarPasswordFalloInesperado();
    void temaDesdeLaCabecera();
    void inicioConSesion();
    void recordatorios();
    void recordatorioTrasElBloqueo();
    void cerrarSesion();
    void desplazarConTeclado();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    QString texto(const QString &nombre) { return ver(nombre) ? ver(nombre)->property("text").toString() : "<nada>"; }
    bool tocar(const QString &nombre)
    {
        quieto();
        return pulsar(ventana_, ver(nombre));
    }
    // A dialog or sheet (not an item of the scene) that is open now.
    bool abierto(const QString &nombre)
    {
        QObject *popup = app_.buscar(nombre);
        return popup && popup->property("opened").toBool();
    }
    // Gone from the screen, closing animation included (until then it still takes the clicks).
    bool cerrado(const QString &nombre)
    {
        QObject *popup = app_.buscar(nombre);
        return !popup || !popup->property("visible").toBool();
    }
    // Waits until no page over the shell is moving.
    void quieto()
    {
        if (QObject *pila = app_.buscar("pila"))
            QTRY_VERIFY(!pila->property("busy").toBool());
    }
    // An entry of the menu, scrolled into view the way the keyboard does it, then tapped.
    bool alcanzar(const QString &nombre)
    {
        if (!ver(nombre))
            return false;
        ver(nombre)->forceActiveFocus();
        return tocar(nombre);
    }
    void teclas(const QString &digitos)
    {
        quieto();
        for (const QChar c : digitos) {
            QTRY_VERIFY(ver(QStringLiteral("tecla") + c) && ver(QStringLiteral("tecla") + c)->isEnabled());
            QVERIFY(tocar(QStringLiteral("tecla") + c));
        }
    }
    // Signed in, with the offer already made on this device unless told otherwise.
    void sesion(bool ofertaHecha = true)
    {
        app_.e.almacen.valores.insert({{"token", "tk"}, {"nombre", "Ana López Hernández"}, {"empresa", "Demo SA"}});
        if (ofertaHecha)
            app_.e.almacen.valores.insert("pin_ofrecido", "1");
    }
    void conPin(const QString &pin)
    {
        app_.e.almacen.valores.insert({{"pin_sal", "s"}, {"pin_hash", Pin::hash(pin, "s")}, {"pin_intentos", "0"}});
    }
    int pedidasDeAvisos() const
    {
        int n = 0;
        for (const auto &p : app_.e.servicio.peticiones())
            n += p.metodo == "GET" && p.ruta == "/comunicados";
        return n;
    }
    QString aviso() const { return Tema::i().avisoVisible() ? Tema::i().avisoTexto() : QString(); }
    // Opens the app (the entry loads the PIN state) and goes to the menu.
    void abrirMenu()
    {
        ventana_ = app_.abrir();
        QVERIFY(ventana_);
        QVERIFY(tocar("pestana4"));
        QTRY_VERIFY(ver("mas"));
    }

    AppDePrueba &app_ = AppDePrueba::instalar();
    QQuickWindow *ventana_ = nullptr;
    // The start at sign-in writes here, never in the desktop's own folder.
    QTemporaryDir configuracion_;
    InicioConSesionXdg inicioConSesion_{configuracion_.filePath("autostart"), "/usr/bin/asistelo"};
};

void HomePageTest::init()
{
    InicioConSesion::instalar(&inicioConSesion_);
    revision::alEmpezar();
    app_.cerrar();
    app_.e.almacen.valores.clear();
    app_.e.almacen.fallar = false;
    app_.e.servicio.limpiar();
    Tema::i().cerrarAviso();
    app_.e.servicio.responder("GET", "/comunicados", ServicioFalso::json(avisosSinLeer(12)));
    app_.responderSolicitudesVacias();
}

void HomePageTest::pestanasYBarra()
{
    sesion();
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QVERIFY(ver("homePage"));
    // The bar's tabs answer a reader's press, as the app's buttons do.
    QVERIFY(lector::presionar(ver("pestana1")));
    QTRY_VERIFY(ver("checarPage"));
    QVERIFY(lector::presionar(ver("pestana0")));
    QCOMPARE(texto("nombreProducto"), "Asistelo");
    QVERIFY(ver("inicioPage"));
    QTRY_COMPARE(texto("insigniaTexto"), QString("12"));
    // The current entry in brand orange with its underline, the others navy.
    QCOMPARE(visible(ver("pestana0"), "etiqueta")->property("color").value<QColor>(), QColor(0xFF, 0x79, 0x00));
    QVERIFY(visible(ver("pestana0"), "subrayado"));
    QCOMPARE(visible(ver("pestana1"), "etiqueta")->property("color").value<QColor>(), QColor(0x0F, 0x27, 0x42));
    QVERIFY(!visible(ver("pestana1"), "subrayado"));
    QCOMPARE(qRound(ver("barraInferior")->height()), 70);
    // Equal widths, whatever the labels.
    for (int i = 1; i < 5; ++i)
        QVERIFY(qAbs(ver(QString("pestana%1").arg(i))->width() - ver("pestana0")->width()) < 1.5);
    capturar(ventana_, "home_inicio");

    QPointer<QObject> inicio = ver("inicioPage");
    QPointer<QObject> menu = app_.buscar("mas");
    QPointer<QObject> avisos = app_.buscar("avisosPage");
    QVERIFY(avisos);
    const int pedidas = pedidasDeAvisos();

    // Another tab: the notices screen, though hidden, is built anew and loads again.
    QVERIFY(tocar("pestana1"));
    QTRY_VERIFY(ver("checarPage"));
    QVERIFY(!ver("inicioPage"));
    QTRY_VERIFY(!avisos);
    QTRY_COMPARE(pedidasDeAvisos(), pedidas + 1);
    capturar(ventana_, "home_checar");
    QVERIFY(tocar("pestana2"));
    QTRY_VERIFY(ver("permisosTab"));
    capturar(ventana_, "home_solicitudes");

    QVERIFY(tocar("pestana3"));
    QTRY_VERIFY(ver("aviso11"));
    QCOMPARE(pedidasDeAvisos(), pedidas + 3);
    capturar(ventana_, "home_avisos");
    QVERIFY(tocar("pestana4"));
    QTRY_VERIFY(ver("mas"));
    QCOMPARE(texto("nombre"), "Ana López Hernández");
    QCOMPARE(texto("empresa"), "Demo SA");
    QCOMPARE(texto("versionPie"), "Asistelo · versión 1.1.1 (12)");
    capturar(ventana_, "home_mas");

    // A tap on the current tab changes nothing; the other screens kept their state.
    const int antes = pedidasDeAvisos();
    QVERIFY(tocar("pestana4"));
    QTest::qWait(200);
    QCOMPARE(pedidasDeAvisos(), antes);
    QVERIFY(tocar("pestana0"));
    QTRY_VERIFY(ver("inicioPage"));
    QVERIFY(inicio && menu);
    QCOMPARE(ver("inicioPage"), inicio.data());
}

void HomePageTest::tecladoYLectorDePantalla()
{
    sesion();
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QTRY_COMPARE(texto("insigniaTexto"), QString("12"));
    QAccessibleInterface *avisos = accesible(ver("pestana3"));
    QVERIFY(avisos);
    QCOMPARE(avisos->text(QAccessible::Name), "Avisos");
    QCOMPARE(avisos->text(QAccessible::Description), "12 avisos sin leer");
    QCOMPARE(avisos->role(), QAccessible::PageTab);
    QCOMPARE(accesible(ver("cambiarTema"))->text(QAccessible::Name), "Cambiar tema");

    // The press action, Space and Enter each switch tabs.
    QVERIFY(avisos->actionInterface());
    avisos->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(ver("avisosPage"));
    ver("pestana3")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_Tab);
    QVERIFY(ver("pestana4")->hasActiveFocus());
    QVERIFY(ver("pestana4")->property("visualFocus").toBool());
    QTest::keyClick(ventana_, Qt::Key_Space);
    QTRY_VERIFY(ver("mas"));
    QTest::keyClick(ventana_, Qt::Key_Backtab);
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_VERIFY(ver("avisosPage"));
    capturar(ventana_, "home_foco_barra");

    // Tab goes from the header's theme button through the menu to the bar.
    QVERIFY(tocar("pestana4"));
    QTRY_VERIFY(ver("mas"));
    ver("cambiarTema")->forceActiveFocus();
    QStringList orden;
    for (int i = 0; i < 13; ++i) {
        QTest::keyClick(ventana_, Qt::Key_Tab);
        orden << ventana_->activeFocusItem()->objectName();
    }
    QCOMPARE(orden.mid(0, 11),
        (QStringList{"credencial", "miTrabajo", "vacaciones", "documentos", "temaOscuro", "inicioConSesion",
            "recordatorios", "pinAcceso", "cambiarPassword", "acercaDe", "cerrarSesion"}));
    // Every control a worker can use in the menu has a name.
    for (const char *nombre : {"temaOscuro", "inicioConSesion", "recordatorios", "pinAcceso", "cambiarPassword",
             "cerrarSesion", "credencial", "acercaDe"})
        QVERIFY2(!accesible(ver(nombre))->text(QAccessible::Name).isEmpty(), nombre);
    // Every entry leads to its screen.
    QVERIFY(ver("credencial")->isEnabled());
    QVERIFY(ver("vacaciones")->isEnabled());
    QVERIFY(ver("acercaDe")->isEnabled());
    QCOMPARE(accesible(ver("pinAcceso"))->text(QAccessible::Description), "Abre la app con un PIN de 4 dígitos");
}

void HomePageTest::ofertaDePinUnaVez()
{
    sesion(false);
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QTRY_VERIFY(abierto("ofertaPin"));
    // Written before the question is answered.
    QCOMPARE(app_.e.almacen.valores.value("pin_ofrecido"), "1");
    QCOMPARE(texto("ofertaPinTitulo"), "¿Quieres abrir la app con un PIN?");
    capturar(ventana_, "home_oferta_pin");
    // The focus is in the dialog, on "Ahora no".
    QCOMPARE(ventana_->activeFocusItem()->objectName(), "ofertaPinNo");
    // Ringed at once, though the keyboard did not bring the focus there.
    QVERIFY(visible(ver("ofertaPinNo"), "anilloFoco"));
    QVERIFY(tocar("ofertaPinNo"));
    QTRY_VERIFY(cerrado("ofertaPin"));
    QVERIFY(!app_.buscar("pinPage"));
    QVERIFY(!Pin::i().activo());

    // Not again: neither at the next start nor for another worker after a sign-out.
    ventana_ = app_.abrir();
    QTest::qWait(300);
    QVERIFY(!abierto("ofertaPin"));
    app_.e.almacen.valores.insert({{"token", "tk2"}, {"nombre", "Carlos Ramírez"}});
    ventana_ = app_.abrir();
    QTest::qWait(300);
    QVERIFY(!abierto("ofertaPin"));

    // Escape dismisses it, which is a no.
    app_.e.almacen.valores.remove("pin_ofrecido");
    ventana_ = app_.abrir();
    QTRY_VERIFY(abierto("ofertaPin"));
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(cerrado("ofertaPin"));
    QTest::qWait(200);
    QVERIFY(!app_.buscar("pinPage"));
    QCOMPARE(app_.e.almacen.valores.value("pin_ofrecido"), "1");
}

void HomePageTest::ofertaDePinAceptada()
{
    sesion(false);
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QTRY_VERIFY(abierto("ofertaPin"));
    QVERIFY(tocar("ofertaPinSi"));
    QTRY_VERIFY(ver("pinPage"));
    QCOMPARE(texto("titulo"), "Crea tu PIN de 4 dígitos");
    teclas("1357");
    QTRY_COMPARE(texto("titulo"), QString("Repite tu PIN"));
    teclas("1357");
    QTRY_VERIFY(!app_.buscar("pinPage"));
    QTRY_COMPARE(aviso(), QString("PIN activado. La próxima vez abrirás la app con él."));
    QVERIFY(ver("inicioPage"));
    // The notice floats above the bottom bar, which stays uncovered and tappable.
    QQuickItem *avisoItem = ver("aviso");
    QQuickItem *barra = ver("barraInferior");
    QVERIFY(avisoItem && barra);
    QTRY_VERIFY(avisoItem->opacity() == 1.0);
    QVERIFY(avisoItem->mapRectToScene(avisoItem->boundingRect()).bottom()
        <= barra->mapRectToScene(barra->boundingRect()).top());
    capturar(ventana_, "home_aviso", "PIN activado. La próxima vez abrirás la app con él.");
    QCOMPARE(esperar(Pin::i().verificar("1357")).valor, -1);

    // With a PIN set there is no offer, and nothing is written.
    app_.e.almacen.valores.remove("pin_ofrecido");
    Tema::i().cerrarAviso();
    ventana_ = app_.abrir();
    QVERIFY(ver("pinPage"));
    teclas("1357");
    QTRY_VERIFY(ver("homePage"));
    QTest::qWait(300);
    QVERIFY(!abierto("ofertaPin"));
    QVERIFY(!app_.e.almacen.valores.contains("pin_ofrecido"));
}

void HomePageTest::pinDesdeElMenu()
{
    sesion();
    abrirMenu();
    QCOMPARE(texto("pinAcceso"), "PIN de acceso");
    QCOMPARE(
        visible(ver("pinAcceso"), "subtitulo")->property("text").toString(), "Abre la app con un PIN de 4 dígitos");

    // Without a PIN the sheet offers only its creation; cancelling the pad changes nothing.
    QVERIFY(tocar("pinAcceso"));
    QTRY_VERIFY(abierto("opcionesPin"));
    QCOMPARE(visible(ver("pinPrincipal"), "titulo")->property("text").toString(), "Crear mi PIN");
    QCOMPARE(visible(ver("pinPrincipal"), "subtitulo")->property("text").toString(),
        "4 dígitos, solo se guarda en este teléfono");
    QVERIFY(!ver("quitarPin"));
    capturar(ventana_, "mas_hoja_sin_pin");
    QVERIFY(tocar("pinPrincipal"));
    QTRY_VERIFY(ver("pinPage"));
    quieto();
    QVERIFY(tocar("cancelar"));
    QTRY_VERIFY(ver("mas"));
    QTRY_VERIFY(!app_.buscar("pinPage"));
    QVERIFY(!Pin::i().activo());
    QCOMPARE(aviso(), QString());

    // Created through the real pad.
    QVERIFY(tocar("pinAcceso"));
    QTRY_VERIFY(abierto("opcionesPin"));
    QVERIFY(tocar("pinPrincipal"));
    QTRY_VERIFY(ver("pinPage"));
    teclas("2580");
    QTRY_COMPARE(texto("titulo"), QString("Repite tu PIN"));
    teclas("2580");
    QTRY_VERIFY(ver("mas"));
    QTRY_COMPARE(aviso(), QString("PIN activado. La próxima vez abrirás la app con él."));
    QCOMPARE(
        visible(ver("pinAcceso"), "subtitulo")->property("text").toString(), "Activado: abres la app con 4 dígitos");
    // The focus came back to the menu entry.
    QCOMPARE(ventana_->activeFocusItem()->objectName(), "pinAcceso");
    Tema::i().cerrarAviso();

    // With a PIN: change it (after the current one), or remove it. Escape closes the sheet.
    QVERIFY(tocar("pinAcceso"));
    QTRY_VERIFY(abierto("opcionesPin"));
    QCOMPARE(visible(ver("pinPrincipal"), "titulo")->property("text").toString(), "Cambiar mi PIN");
    QVERIFY(ver("quitarPin"));
    capturar(ventana_, "mas_hoja_con_pin");
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(cerrado("opcionesPin"));
    QVERIFY(!app_.buscar("pinPage"));

    // A change cancelled on the creation pad keeps the old PIN.
    QVERIFY(tocar("pinAcceso"));
    QTRY_VERIFY(abierto("opcionesPin"));
    QVERIFY(tocar("pinPrincipal"));
    QTRY_COMPARE(texto("titulo"), QString("Escribe tu PIN actual"));
    teclas("2580");
    QTRY_COMPARE(texto("titulo"), QString("Crea tu PIN de 4 dígitos"));
    quieto();
    QVERIFY(tocar("cancelar"));
    QTRY_VERIFY(ver("mas"));
    QCOMPARE(esperar(Pin::i().verificar("2580")).valor, -1);

    // A change carried through.
    QVERIFY(tocar("pinAcceso"));
    QTRY_VERIFY(abierto("opcionesPin"));
    QVERIFY(tocar("pinPrincipal"));
    QTRY_COMPARE(texto("titulo"), QString("Escribe tu PIN actual"));
    teclas("2580");
    QTRY_COMPARE(texto("titulo"), QString("Crea tu PIN de 4 dígitos"));
    teclas("1111");
    QTRY_COMPARE(texto("titulo"), QString("Repite tu PIN"));
    teclas("1111");
    QTRY_VERIFY(ver("mas"));
    QTRY_COMPARE(aviso(), QString("PIN activado. La próxima vez abrirás la app con él."));
    QCOMPARE(esperar(Pin::i().verificar("1111")).valor, -1);
    Tema::i().cerrarAviso();

    // Removal: the pad cancelled keeps it; the right PIN removes it.
    for (const bool cancelar : {true, false}) {
        QVERIFY(tocar("pinAcceso"));
        QTRY_VERIFY(abierto("opcionesPin"));
        QVERIFY(tocar("quitarPin"));
        QTRY_COMPARE(texto("titulo"), QString("Escribe tu PIN actual"));
        if (cancelar) {
            QTest::keyClick(ventana_, Qt::Key_Escape);
            QTRY_VERIFY(ver("mas"));
            QVERIFY(Pin::i().activo());
            QCOMPARE(aviso(), QString());
        } else {
            teclas("1111");
            QTRY_COMPARE(aviso(), QString("PIN quitado."));
            QVERIFY(!Pin::i().activo());
            QCOMPARE(app_.e.almacen.valores.value("pin_hash"), "");
            QTRY_COMPARE(visible(ver("pinAcceso"), "subtitulo")->property("text").toString(),
                QString("Abre la app con un PIN de 4 dígitos"));
        }
    }
}

void HomePageTest::cambiarPassword()
{
    sesion();
    abrirMenu();
    QVERIFY(alcanzar("cambiarPassword"));
    // The field has the focus as soon as the dialog shows: nothing typed while it comes in is lost.
    QTRY_VERIFY(app_.buscar("dialogoPassword") && app_.buscar("dialogoPassword")->property("visible").toBool());
    auto *dialogo = app_.buscar("dialogoPassword");
    if (dialogo->property("opened").toBool())
        qWarning("the dialog was open before the typing: its coming in was not tried");
    for (const char c : QByteArray("vieja123"))
        QTest::keyClick(ventana_, c);
    QTRY_VERIFY(dialogo->property("opened").toBool());
    QCOMPARE(ver("passwordActual")->property("text").toString(), "vieja123");
    QVERIFY(ver("passwordActual")->hasActiveFocus());
    QVERIFY(escribir(ventana_, ver("passwordNueva"), "nueva123"));
    QVERIFY(escribir(ventana_, ver("passwordRepite"), "nueva124"));
    for (const char *campo : {"passwordActual", "passwordNueva", "passwordRepite"})
        QCOMPARE(ver(campo)->property("echoMode").toInt(), 2 /* TextInput.Password */);

    // Two different new passwords: the message, and nothing sent.
    QVERIFY(tocar("guardarPassword"));
    QTRY_COMPARE(texto("errorPassword"), QString("Las dos contraseñas nuevas no coinciden."));
    QCOMPARE(ver("errorPassword")->property("color").value<QColor>(), QColor(0xB9, 0x1C, 0x1C));
    capturar(ventana_, "mas_password_no_coinciden");
    for (const auto &p : app_.e.servicio.peticiones())
        QVERIFY(p.ruta != "/password/cambiar");

    // The service refuses: busy meanwhile, then its message in red and the fields as typed.
    app_.e.servicio.encolar("POST", "/password/cambiar",
        ServicioFalso::json({{"error", "La contraseña actual no es correcta."}}, 400, 1500));
    QVERIFY(tocar("mostrarPasswords"));
    QTRY_COMPARE(ver("passwordActual")->property("echoMode").toInt(), 0);
    ver("passwordRepite")->setProperty("text", QString());
    QVERIFY(escribir(ventana_, ver("passwordRepite"), "nueva123"));
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_COMPARE(texto("guardarPassword"), QString("Guardando…"));
    QVERIFY(!ver("guardarPassword")->isEnabled());
    QVERIFY(!ver("cancelarPassword")->isEnabled());
    QVERIFY(!ver("errorPassword"));
    // Nothing dismisses it while the request runs.
    QTest::keyClick(ventana_, Qt::Key_Escape);
    capturar(ventana_, "mas_password_guardando");
    QVERIFY(abierto("dialogoPassword"));
    QTRY_COMPARE_WITH_TIMEOUT(texto("errorPassword"), QString("La contraseña actual no es correcta."), 5000);
    QVERIFY(ver("guardarPassword")->isEnabled());
    QCOMPARE(texto("passwordActual"), "vieja123");
    QCOMPARE(texto("passwordNueva"), "nueva123");
    QCOMPARE(app_.e.servicio.peticiones().constLast().json(),
        (QJsonObject{{"passwordActual", "vieja123"}, {"passwordNueva", "nueva123"}}));
    capturar(ventana_, "mas_password_rechazada");

    // Accepted: the dialog closes and the message shows for four seconds.
    app_.e.servicio.encolar("POST", "/password/cambiar", ServicioFalso::json({{"data", QJsonObject{{"ok", true}}}}));
    ver("passwordActual")->setProperty("text", QString());
    QVERIFY(escribir(ventana_, ver("passwordActual"), "buena123"));
    QVERIFY(tocar("guardarPassword"));
    QTRY_VERIFY(cerrado("dialogoPassword"));
    QTRY_COMPARE(texto("mensajeMenuTexto"), QString("Contraseña actualizada"));
    capturar(ventana_, "mas_password_actualizada");
    QTRY_VERIFY_WITH_TIMEOUT(!ver("mensajeMenu"), 6000);

    // Each opening starts empty.
    QVERIFY(alcanzar("cambiarPassword"));
    QTRY_VERIFY(ver("passwordActual"));
    QCOMPARE(texto("passwordActual"), "");
    QVERIFY(!ver("errorPassword"));
    QCOMPARE(ver("passwordActual")->property("echoMode").toInt(), 2);
    QVERIFY(tocar("cancelarPassword"));
    QTRY_VERIFY(!ver("passwordActual"));
    QVERIFY(!ver("mensajeMenu"));
}

void HomePageTest::cambiarPasswordFalloInesperado()
{
    sesion();
    abrirMenu();
    // A success status with a body that is not an object: not a refusal, the dialog still frees up.
    ServicioFalso::Respuesta rota;
    rota.cuerpo = "[1, 2]";
    app_.e.servicio.responder("POST", "/password/cambiar", rota);
    QVERIFY(alcanzar("cambiarPassword"));
    QTRY_VERIFY(ver("passwordActual"));
    QVERIFY(tocar("guardarPassword"));
    QTRY_COMPARE(texto("errorPassword"), QString("Ocurrió un error inesperado. Intenta de nuevo."));
    QVERIFY(ver("guardarPassword")->isEnabled());
    QVERIFY(ver("cancelarPassword")->isEnabled());
    // A tap outside dismisses it.
    QTest::mouseClick(ventana_, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTRY_VERIFY(!ver("passwordActual"));
    QVERIFY(!ver("mensajeMenu"));
}

void HomePageTest::temaDesdeLaCabecera()
{
    sesion();
    abrirMenu();
    QVERIFY(!Tema::i().oscuro());
    QVERIFY(!ver("temaOscuro")->property("checked").toBool());
    QCOMPARE(ver("cambiarTema")->property("icono").toString(), "dark_mode");
    // A reader knows it as a switch (Qt Quick 6.4 has no role of that name: a check box) and
    // hears whether it is on.
    QCOMPARE(accesible(ver("temaOscuro"))->role(), QAccessible::CheckBox);
    QVERIFY(accesible(ver("temaOscuro"))->state().checkable);
    QVERIFY(!accesible(ver("temaOscuro"))->state().checked);
    QVERIFY(tocar("temaOscuro"));
    QTRY_VERIFY(Tema::i().oscuro());
    QVERIFY(ver("temaOscuro")->property("checked").toBool());
    QVERIFY(accesible(ver("temaOscuro"))->state().checked);
    QCOMPARE(ver("cambiarTema")->property("icono").toString(), "light_mode");
    // The header's button moves the switch too, also after the switch was used.
    QVERIFY(tocar("cambiarTema"));
    QTRY_VERIFY(!Tema::i().oscuro());
    QVERIFY(!ver("temaOscuro")->property("checked").toBool());
    QVERIFY(tocar("cambiarTema"));
    QTRY_VERIFY(ver("temaOscuro")->property("checked").toBool());
    QCOMPARE(app_.e.almacen.valores.value("tema"), "oscuro");
    QVERIFY(tocar("cambiarTema"));
    QTRY_VERIFY(!Tema::i().oscuro());
}

// "Abrir al iniciar sesión" writes the desktop's autostart entry and removes it again, by
// pointer, keyboard and screen reader alike; it is off until the worker turns it on.
void HomePageTest::inicioConSesion()
{
    sesion();
    abrirMenu();
    const QString entrada = configuracion_.filePath("autostart/mx.asistelo.asistelo.desktop");
    QVERIFY(!ver("inicioConSesion")->property("checked").toBool());
    QVERIFY(tocar("inicioConSesion"));
    QTRY_VERIFY(QFile::exists(entrada));
    QTRY_VERIFY(ver("inicioConSesion")->property("checked").toBool());
    QVERIFY(accesible(ver("inicioConSesion"))->state().checked);
    ver("inicioConSesion")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(ventana_, Qt::Key_Space);
    QTRY_VERIFY(!QFile::exists(entrada));
    QVERIFY(!ver("inicioConSesion")->property("checked").toBool());
    QVERIFY(lector::presionar(ver("inicioConSesion")));
    QTRY_VERIFY(QFile::exists(entrada));
    QVERIFY(lector::presionar(ver("inicioConSesion")));
    QTRY_VERIFY(!QFile::exists(entrada));
    capturar(ventana_, "mas_interruptores");
}

// "Recordatorios para checar" is on until turned off, stored in the protected store, and named
// with its state for a screen reader; by pointer, keyboard and screen reader alike it turns the
// icon in the notification area off and on. Closing the window hides it only while the icon shows.
void HomePageTest::recordatorios()
{
    sesion();
    app_.bandeja.hayArea = true;
    abrirMenu();
    QQuickItem *interruptor = ver("recordatorios");
    QVERIFY(interruptor);
    QTRY_VERIFY(app_.bandeja.pedida);
    QVERIFY(interruptor->property("checked").toBool());
    QCOMPARE(accesible(interruptor)->text(QAccessible::Name), "Recordatorios para checar");
    QVERIFY(accesible(interruptor)->state().checkable);
    QVERIFY(accesible(interruptor)->state().checked);
    capturar(ventana_, "mas_recordatorios");

    QVERIFY(tocar("recordatorios"));
    QTRY_COMPARE(app_.e.almacen.valores.value(Recordatorios::kClave), "no");
    QVERIFY(!interruptor->property("checked").toBool());
    QVERIFY(!accesible(interruptor)->state().checked);
    QVERIFY(!app_.bandeja.pedida);
    // Without reminders, closing ends the app as before: the window is not kept.
    QVERIFY(!Recordatorios::i().alCerrar());

    interruptor->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(ventana_, Qt::Key_Space);
    QTRY_COMPARE(app_.e.almacen.valores.value(Recordatorios::kClave), "si");
    QVERIFY(interruptor->property("checked").toBool());
    QVERIFY(app_.bandeja.pedida);
    QVERIFY(lector::presionar(interruptor));
    QTRY_VERIFY(!interruptor->property("checked").toBool());
    QVERIFY(lector::presionar(interruptor));
    QTRY_VERIFY(interruptor->property("checked").toBool());

    // Closed with the icon shown: the window hides and the app stays, said once.
    ventana_->close();
    QTRY_VERIFY(!ventana_->isVisible());
    QCOMPARE(app_.notificaciones.textos, QList<QString>{"Asistelo|" + Recordatorios::kAvisoBandeja});
    app_.notificaciones.textos.clear();
    app_.bandeja.hayArea = false;
}

// A reminder activated after more than an hour in the notification area: the PIN lock first,
// then the attendance tab.
void HomePageTest::recordatorioTrasElBloqueo()
{
    sesion();
    conPin("2580");
    app_.bandeja.hayArea = true;
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    teclas("2580");
    QTRY_VERIFY(ver("homePage"));
    QTRY_VERIFY(app_.bandeja.pedida);
    auto *puerta = ventana_->findChild<RaizState *>();
    QVERIFY(puerta);
    auto ahora = std::chrono::system_clock::now();
    puerta->reloj = [&ahora] { return ahora; };

    ventana_->close();
    QTRY_VERIFY(!ventana_->isVisible());
    ahora += std::chrono::hours(2);
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    app_.notificaciones.activar();
    QTRY_VERIFY(ventana_->isVisible());
    QTRY_VERIFY(ver("pinPage"));
    teclas("2580");
    QTRY_VERIFY(ver("homePage"));
    QTRY_COMPARE(ver("pestanas")->property("currentIndex").toInt(), 1);
    QTRY_VERIFY(ver("checarPage"));
    // Another tab answers the request: the next shell opens where the worker goes.
    QVERIFY(tocar("pestana0"));
    QTRY_VERIFY(!Recordatorios::i().pedidoChecar());
    app_.notificaciones.textos.clear();
    app_.bandeja.hayArea = false;
}

void HomePageTest::cerrarSesion()
{
    sesion();
    conPin("2580");
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    teclas("2580");
    QTRY_VERIFY(ver("homePage"));
    QVERIFY(tocar("pestana4"));
    QTRY_VERIFY(ver("mas"));
    QVERIFY(!visible(ver("cerrarSesion"), "chevron"));

    // Cancelled, by its button or by Escape: the session and the PIN stay.
    for (const bool conEscape : {false, true}) {
        QVERIFY(alcanzar("cerrarSesion"));
        QTRY_VERIFY(abierto("preguntaSalir"));
        QCOMPARE(texto("preguntaSalirTexto"), "¿Quieres cerrar tu sesión en este teléfono?");
        if (!conEscape)
            capturar(ventana_, "home_cerrar_sesion");
        if (conEscape)
            QTest::keyClick(ventana_, Qt::Key_Escape);
        else
            QVERIFY(tocar("preguntaSalirNo"));
        QTRY_VERIFY(cerrado("preguntaSalir"));
        QTest::qWait(100);
        QVERIFY(ver("homePage"));
        QVERIFY(Api::i().sesion());
        QVERIFY(Pin::i().activo());
    }

    QVERIFY(alcanzar("cerrarSesion"));
    QTRY_VERIFY(abierto("preguntaSalir"));
    QVERIFY(tocar("preguntaSalirSi"));
    QTRY_VERIFY(app_.buscar("loginPage"));
    QVERIFY(!app_.buscar("homePage"));
    QVERIFY(!Pin::i().activo());
    QVERIFY(!Api::i().sesion());
    QCOMPARE(app_.e.almacen.valores.value("pin_hash"), "");
    QVERIFY(!app_.e.almacen.valores.contains("token"));
    // The offer flag stays.
    QCOMPARE(app_.e.almacen.valores.value("pin_ofrecido"), "1");
}

// The menu, longer than the window: the keys scroll it while a button has the focus, and the
// control Tab reaches last is in sight above the bottom bar.
void HomePageTest::desplazarConTeclado()
{
    sesion();
    abrirMenu();
    auto *vista = qobject_cast<QQuickItem *>(visible(ver("mas"), "tarjetaPersona"));
    while (vista && !vista->inherits("QQuickFlickable"))
        vista = vista->parentItem();
    QVERIFY(vista);
    const auto y = [&] { return vista->property("contentY").toReal(); };
    const qreal maximo = vista->property("contentHeight").toReal() - vista->height();
    QVERIFY2(maximo > 100, qPrintable(QString::number(maximo)));
    ver("credencial")->forceActiveFocus(Qt::TabFocusReason);
    QCOMPARE(y(), 0.0);
    QTest::keyClick(ventana_, Qt::Key_Down);
    QCOMPARE(y(), 48.0);
    QTest::keyClick(ventana_, Qt::Key_Up);
    QCOMPARE(y(), 0.0);
    QTest::keyClick(ventana_, Qt::Key_PageDown);
    QCOMPARE(y(), std::min(maximo, vista->height() - 48));
    QTest::keyClick(ventana_, Qt::Key_End);
    QCOMPARE(y(), maximo);
    QTest::keyClick(ventana_, Qt::Key_Home);
    QCOMPARE(y(), 0.0);
    // Tab to the last entry scrolls it into sight, clear of the bottom bar.
    ver("cerrarSesion")->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(y() > 0);
    QQuickItem *ultimo = ver("cerrarSesion");
    const qreal abajo = ultimo->mapToScene(QPointF(0, ultimo->height())).y();
    QVERIFY2(abajo <= ver("barraInferior")->mapToScene(QPointF(0, 0)).y(), qPrintable(QString::number(abajo)));
    QVERIFY(ultimo->mapToScene(QPointF(0, 0)).y() >= vista->mapToScene(QPointF(0, 0)).y());
}

// Ctrl+1 … Ctrl+5 reach the tabs from wherever the focus is in the shell, not over a page opened on
// it; Ctrl+Q ends the app.
void HomePageTest::atajos()
{
    sesion();
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QTRY_VERIFY(ver("inicioPage"));
    ver("pestana0")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_2, Qt::ControlModifier);
    QTRY_VERIFY(ver("checarPage"));
    QTest::keyClick(ventana_, Qt::Key_5, Qt::ControlModifier);
    QTRY_VERIFY(ver("mas"));
    QVERIFY(tocar("credencial"));
    QTRY_VERIFY(ver("credencialPage"));
    QTest::keyClick(ventana_, Qt::Key_1, Qt::ControlModifier);
    QTest::qWait(100);
    QVERIFY(ver("credencialPage"));
    QVERIFY(tocar("volver"));
    QTRY_VERIFY(!ver("credencialPage"));
    QTest::keyClick(ventana_, Qt::Key_1, Qt::ControlModifier);
    QTRY_VERIFY(ver("inicioPage"));

    // The engine's request to quit is watched here instead of ending the test's process.
    QObject::disconnect(app_.motor(), &QQmlEngine::quit, nullptr, nullptr);
    QSignalSpy salir(app_.motor(), &QQmlEngine::quit);
    QTest::keyClick(ventana_, Qt::Key_Q, Qt::ControlModifier);
    QTRY_COMPARE(salir.count(), 1);
}

void HomePageTest::cleanup()
{
    app_.revisar();
}

QTEST_MAIN(HomePageTest)
#include "home_page_test.moc"
