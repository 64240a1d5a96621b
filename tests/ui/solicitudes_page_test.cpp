#include "app_de_prueba.h"
#include "core/tema.h"
#include "esperar.h"
#include "features/vacaciones/vacaciones_page_state.h"
#include "lector.h"
#include "lista_larga.h"
#include "manejo.h"

#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

using namespace manejo;

namespace {

QJsonObject data(const QJsonValue &d)
{
    return QJsonObject{{"data", d}};
}

QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

const QJsonObject kPerfil{{"nombre", "Ana López Hernández"}, {"empresa", "Comercializadora del Bajío"}};

QJsonObject permiso(const char *estado)
{
    return QJsonObject{{"id", 41}, {"tipo", "incapacidad"}, {"estado", estado},
        {"fechaInicio", iso(QDate::currentDate().addDays(1))}, {"fechaFin", iso(QDate::currentDate().addDays(1))},
        {"dias", 1}, {"motivo", "Cita con el dentista"}};
}

QJsonObject resumen(const QJsonValue &acumulados)
{
    return QJsonObject{{"periodoInicio", iso(QDate::currentDate().addDays(-300))},
        {"vence", iso(QDate::currentDate().addDays(40))}, {"acumulados", acumulados}, {"tomados", 4}, {"saldo", 1.5},
        {"aniosServicio", 2}, {"fechaIngreso", "2024-02-01"}, {"diasLaborales", "lunes a viernes"},
        {"horarioAsignado", false},
        {"solicitudes",
            QJsonArray{QJsonObject{{"id", 9}, {"fechaInicio", "2026-08-03"}, {"fechaFin", "2026-08-06"}, {"dias", 4},
                {"estado", "aprobada"}, {"notas", "Playa"}}}}};
}

} // namespace

// The requests tab of the real app: the strip and its swipe, a leave request filed, listed and
// cancelled, a correction with a picked day and time, vacations from the tab and from the page,
// the pickers' limits and names.
class SolicitudesPageTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void initTestCase();
    void init();
    void permisoPedirYCancelar();
    void correccionConDiaYHora();
    void deslizarYVacacionesEmbebidas();
    void paginaDeVacaciones();
    void selectorDeFechas();
    void permisosListaLarga();
    void tiraPorTeclado();

private:
    QQuickItem *ver(const QString &nombre) { return visible(ventana_, nombre); }
    QString texto(QQuickItem *item) { return item ? item->property("text").toString() : "<nada>"; }
    QString texto(const QString &nombre) { return texto(ver(nombre)); }
    QString aviso() { return Tema::i().avisoVisible() ? Tema::i().avisoTexto() : QString(); }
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
    bool tocar(const QString &nombre) { return tocar(dispuesto(ventana_, nombre, 20)); }
    QList<ServicioFalso::Peticion> posts(const QString &ruta)
    {
        QList<ServicioFalso::Peticion> r;
        for (const auto &p : app_.e.servicio.peticiones())
            if (p.metodo == "POST" && p.ruta == ruta)
                r << p;
        return r;
    }
    // The requests tab of the shell, on the given inner tab.
    void abrirSolicitudes()
    {
        ventana_ = app_.abrir();
        QVERIFY(ventana_);
        QVERIFY(tocar("pestana2"));
        QTRY_VERIFY(ver("permisosTab"));
    }
    // The picker (a popup, outside the visual tree) of this name that shows, if any; until its
    // closing ends it still takes every click.
    QObject *abierto(const QString &nombre)
    {
        for (QObject *o : ventana_->findChildren<QObject *>(nombre))
            if (o->property("visible").toBool())
                return o;
        return nullptr;
    }
    // The shown tab of the requests strip, once it stopped sliding.
    void irA(int indice)
    {
        QVERIFY(tocar("pestanaSolicitud" + QString::number(indice)));
        QQuickItem *contenido = ver("contenidoSolicitudes");
        QTRY_COMPARE(contenido->property("currentIndex").toInt(), indice);
        quietoEn(contenido);
    }
    void quietoEn(QQuickItem *contenido)
    {
        auto *lista = contenido->property("contentItem").value<QQuickItem *>();
        QTRY_VERIFY(!lista->property("moving").toBool());
        QTRY_COMPARE(lista->property("contentX").toReal(),
            contenido->property("currentIndex").toInt() * lista->property("width").toReal());
    }
    // Picks a day in the open date picker and accepts it.
    void elegirDia(const QDate &dia)
    {
        QTRY_VERIFY(abierto("selectorFecha") && abierto("selectorFecha")->property("opened").toBool());
        QObject *selector = abierto("selectorFecha");
        for (int i = 0; i < 24; ++i) {
            const QDate mostrado(selector->property("anio").toInt(), selector->property("mes").toInt(), 1);
            if (mostrado.year() == dia.year() && mostrado.month() == dia.month())
                break;
            QVERIFY(tocar(mostrado < dia ? "mesSiguiente" : "mesAnterior"));
        }
        QVERIFY(tocar("dia_" + iso(dia)));
        QVERIFY(tocar("aceptarFecha"));
        QTRY_VERIFY(!abierto("selectorFecha"));
    }

    AppDePrueba &app_ = AppDePrueba::instalar();
    QQuickWindow *ventana_ = nullptr;
};

void SolicitudesPageTest::initTestCase()
{
    lector::activar();
}

void SolicitudesPageTest::init()
{
    revision::alEmpezar();
    app_.cerrar();
    app_.e.almacen.valores.clear();
    app_.e.servicio.limpiar();
    // A notice left by the test before would float over the buttons.
    Tema::i().cerrarAviso();
    app_.e.almacen.valores.insert(
        {{"token", "tk"}, {"nombre", "Ana López Hernández"}, {"empresa", "Demo SA"}, {"pin_ofrecido", "1"}});
    esperar(app_.e.api.cargar());
    auto &s = app_.e.servicio;
    s.responder("GET", "/yo", ServicioFalso::json(data(kPerfil)));
    s.responder("GET", "/comunicados", ServicioFalso::json(data(QJsonArray{})));
    s.responder("GET", "/permisos", ServicioFalso::json(data(QJsonArray{})));
    s.responder("GET", "/correcciones", ServicioFalso::json(data(QJsonArray{})));
    s.responder("GET", "/vacaciones", ServicioFalso::json(data(resumen(12))));
}

void SolicitudesPageTest::permisoPedirYCancelar()
{
    abrirSolicitudes();
    if (QTest::currentTestFailed())
        return;
    capturar(ventana_, "solicitudes_permisos_vacio");
    // The kind by keyboard, the dates by the picker: the start carries the end along.
    ver("tipoPermiso")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_Down);
    QTest::keyClick(ventana_, Qt::Key_Down);
    QCOMPARE(ver("tipoPermiso")->property("currentIndex").toInt(), 2);
    QCOMPARE(lector::nombre(ver("tipoPermiso")), "¿Qué necesitas?: Incapacidad (médica)");
    const QDate manana = QDate::currentDate().addDays(1);
    QVERIFY(tocar("desdePermiso"));
    elegirDia(manana);
    QCOMPARE(texto("desdePermiso"), "Desde " + manana.toString("dd/MM/yyyy"));
    QCOMPARE(texto("hastaPermiso"), "Hasta " + manana.toString("dd/MM/yyyy"));
    QVERIFY(escribir(ventana_, ver("motivoPermisoCampo"), "Cita con el dentista"));
    QCOMPARE(texto("motivoPermisoContador"), "20/300");

    app_.e.servicio.responder("POST", "/permisos", ServicioFalso::json(data(QJsonObject{{"id", 41}}), 201, 300));
    app_.e.servicio.responder("GET", "/permisos", ServicioFalso::json(data(QJsonArray{permiso("solicitada")})));
    QVERIFY(tocar("enviarPermiso"));
    QTRY_COMPARE(lector::nombre(ver("enviarPermiso")), "Enviando…");
    // While it goes the form is read-only: nothing typed now is wiped by the success.
    QVERIFY(!ver("tipoPermiso")->isEnabled());
    QVERIFY(!ver("desdePermiso")->isEnabled());
    QVERIFY(!ver("hastaPermiso")->isEnabled());
    QVERIFY(escribir(ventana_, ver("motivoPermisoCampo"), " y algo mas"));
    QCOMPARE(texto("motivoPermisoCampo"), "Cita con el dentista");
    QTRY_COMPARE(aviso(), "Solicitud enviada. Tu empresa la revisará.");
    // Rows are looked for in the leave tab: the vacations list beside it names its rows alike.
    QTRY_VERIFY(visible(ver("permisosTab"), "solicitud0"));
    QCOMPARE(posts("/permisos").at(0).cuerpo,
        "{\"tipo\":\"incapacidad\",\"fechaInicio\":\"" + iso(manana).toLatin1() + "\",\"fechaFin\":\""
            + iso(manana).toLatin1() + "\",\"motivo\":\"Cita con el dentista\"}");
    QCOMPARE(texto("motivoPermisoCampo"), "");
    QCOMPARE(texto("desdePermiso"), "Desde " + manana.toString("dd/MM/yyyy"));
    QCOMPARE(texto(visible(visible(ver("permisosTab"), "solicitud0"), "titulo")), "Incapacidad (médica)");
    QCOMPARE(visible(visible(ver("permisosTab"), "solicitud0"), "estado")->property("texto").toString(), "Pendiente");
    QCOMPARE(texto(visible(visible(ver("permisosTab"), "solicitud0"), "detalle")),
        manana.toString("dd/MM/yyyy") + " · 1 día(s)\nCita con el dentista");
    QCOMPARE(texto("tituloLista"), "Mis solicitudes");
    capturar(ventana_, "solicitudes_permisos", "Solicitud enviada. Tu empresa la revisará.");

    // Cancelled at once, no question asked; the list reloads without the button.
    app_.e.servicio.responder("POST", "/permisos/41/cancelar", 200, QJsonObject());
    app_.e.servicio.responder("GET", "/permisos", ServicioFalso::json(data(QJsonArray{permiso("cancelada")})));
    QVERIFY(tocar(visible(visible(ver("permisosTab"), "solicitud0"), "cancelar")));
    QTRY_COMPARE(
        visible(visible(ver("permisosTab"), "solicitud0"), "estado")->property("texto").toString(), "Cancelada");
    QVERIFY(!visible(visible(ver("permisosTab"), "solicitud0"), "cancelar"));
    QCOMPARE(posts("/permisos/41/cancelar").size(), 1);
}

void SolicitudesPageTest::correccionConDiaYHora()
{
    abrirSolicitudes();
    if (QTest::currentTestFailed())
        return;
    irA(1);
    QVERIFY(lector::estado(ver("pestanaSolicitud1")).checked);
    QVERIFY(tocar("diaCorreccion"));
    const QDate ayer = QDate::currentDate().addDays(-1);
    elegirDia(ayer);
    QCOMPARE(lector::nombre(ver("diaCorreccion")), "Día: " + ayer.toString("dd/MM/yyyy"));

    // The time by keyboard: up from 09 to 07, then the minutes down to 05.
    QVERIFY(tocar("horaCorreccion"));
    QTRY_VERIFY(ver("ruedaHoras") && ver("ruedaHoras")->hasActiveFocus());
    capturar(ventana_, "selector_hora");
    QTest::keyClick(ventana_, Qt::Key_Up);
    QTest::keyClick(ventana_, Qt::Key_Up);
    ver("ruedaMinutos")->forceActiveFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(ventana_, Qt::Key_Down);
    QCOMPARE(lector::nombre(ver("ruedaMinutos")), "Minutos: 05");
    // A spin button with its value.
    QCOMPARE(lector::de(ver("ruedaMinutos"))->role(), QAccessible::SpinBox);
    QVERIFY(lector::de(ver("ruedaMinutos"))->valueInterface());
    QCOMPARE(lector::de(ver("ruedaMinutos"))->valueInterface()->currentValue().toInt(), 5);
    QCOMPARE(lector::de(ver("ruedaMinutos"))->valueInterface()->maximumValue().toInt(), 59);
    QCOMPARE(lector::de(ver("ruedaHoras"))->valueInterface()->currentValue().toInt(), 7);
    QCOMPARE(texto("horaElegida"), "07:05");
    QVERIFY(tocar("aceptarHora"));
    QTRY_VERIFY(!abierto("selectorHora"));
    QCOMPARE(lector::nombre(ver("horaCorreccion")), "Hora: 07:05");
    // Dismissed, the time stays.
    QVERIFY(tocar("horaCorreccion"));
    QTRY_VERIFY(ver("ruedaHoras") && ver("ruedaHoras")->hasActiveFocus());
    QTest::keyClick(ventana_, Qt::Key_Up);
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(!abierto("selectorHora"));
    QCOMPARE(lector::nombre(ver("horaCorreccion")), "Hora: 07:05");

    QVERIFY(escribir(ventana_, ver("motivoCorreccionCampo"), "Se fue la luz"));
    app_.e.servicio.responder("POST", "/correcciones", ServicioFalso::json(QJsonObject(), 201, 300));
    QVERIFY(tocar("enviarCorreccion"));
    QTRY_VERIFY(ver("enviarCorreccion")->property("ocupado").toBool());
    // While it goes the form is read-only: nothing typed now is wiped by the success.
    QVERIFY(!ver("tipoCorreccion")->isEnabled());
    QVERIFY(!ver("diaCorreccion")->isEnabled());
    QVERIFY(!ver("horaCorreccion")->isEnabled());
    QVERIFY(escribir(ventana_, ver("motivoCorreccionCampo"), " otra vez"));
    QCOMPARE(texto("motivoCorreccionCampo"), "Se fue la luz");
    QTRY_COMPARE(aviso(), "Solicitud enviada. Tu empresa la revisará.");
    QTRY_COMPARE(texto("motivoCorreccionCampo"), "");
    QCOMPARE(posts("/correcciones").at(0).cuerpo,
        "{\"tipo\":\"entrada\",\"fecha\":\"" + iso(ayer).toLatin1()
            + "\",\"hora\":\"07:05\",\"motivo\":\"Se fue la luz\"}");
    capturar(ventana_, "solicitudes_correccion", "Solicitud enviada. Tu empresa la revisará.");
}

void SolicitudesPageTest::deslizarYVacacionesEmbebidas()
{
    abrirSolicitudes();
    if (QTest::currentTestFailed())
        return;
    // The corrections and vacations are built, and so load, only as they come into view.
    QVERIFY(!app_.buscar("correccionesTab"));
    QVERIFY(!app_.buscar("vacacionesTab"));
    // Two swipes to the left reach the vacations; the strip follows.
    QQuickItem *contenido = ver("contenidoSolicitudes");
    QVERIFY(contenido);
    for (int i = 1; i <= 2; ++i) {
        const QPoint desde = contenido->mapToScene(QPointF(contenido->width() * 0.85, 300)).toPoint();
        const QPoint hasta = contenido->mapToScene(QPointF(contenido->width() * 0.1, 300)).toPoint();
        QTest::mousePress(ventana_, Qt::LeftButton, {}, desde);
        for (int paso = 1; paso <= 10; ++paso)
            QTest::mouseMove(ventana_, desde + (hasta - desde) * paso / 10, 16);
        QTest::mouseRelease(ventana_, Qt::LeftButton, {}, hasta, 16);
        QTRY_COMPARE(contenido->property("currentIndex").toInt(), i);
        quietoEn(contenido);
    }
    QTRY_VERIFY(ver("vacacionesTab"));
    QVERIFY(app_.buscar("correccionesTab"));
    QVERIFY(lector::estado(ver("pestanaSolicitud2")).checked);
    QVERIFY(!lector::estado(ver("pestanaSolicitud0")).checked);
    // Embedded: no title bar of its own.
    QVERIFY(!visible(ver("vacacionesTab"), "volver"));
    QTRY_VERIFY(ver("listaVacaciones"));
    QCOMPARE(texto(visible(ver("dato2"), "valor")), "1.50");
    QCOMPARE(texto("restanPeriodo"), "Te quedan 40 días para usarlas. Después se pierden.");
    QCOMPARE(ver("restanPeriodo")->property("color").value<QColor>(), QColor(0xB4, 0x53, 0x09));
    capturar(ventana_, "solicitudes_vacaciones_ambar");

    // Each new summary (the one after the request below, with a day more) resizes the window at
    // once, before the layouts are next polished: the figure cards must stand it and stay the
    // same cards.
    QPointer<QQuickItem> cifra = ver("dato0");
    auto *estado = qobject_cast<VacacionesPageState *>(ver("vacacionesTab")->property("estado").value<QObject *>());
    QVERIFY(estado);
    int resumenes = 0;
    QObject enEstaPrueba;
    connect(estado, &VacacionesPageState::cambio, &enEstaPrueba, [&] {
        ++resumenes;
        ventana_->setWidth(ventana_->width() + (resumenes % 2 ? 1 : -1));
    });

    // Refused by the service with its message, then accepted.
    app_.e.servicio.encolar("POST", "/vacaciones/solicitudes",
        ServicioFalso::json(QJsonObject{{"error", "No tienes saldo suficiente: pides 1 días y te quedan 0."}}, 409));
    app_.e.servicio.responder("POST", "/vacaciones/solicitudes", 201, QJsonObject());
    QVERIFY(escribir(ventana_, ver("comentarioVacaciones"), "  Puente  "));
    QVERIFY(tocar("enviarVacaciones"));
    QTRY_COMPARE(aviso(), "No tienes saldo suficiente: pides 1 días y te quedan 0.");
    QVERIFY(Tema::i().avisoError());
    QCOMPARE(texto("comentarioVacaciones"), "  Puente  ");
    QTRY_VERIFY(!ver("enviarVacaciones")->property("ocupado").toBool());
    // The notice floats over the button now: the keyboard sends again.
    app_.e.servicio.responder("GET", "/vacaciones", ServicioFalso::json(data(resumen(13))));
    ver("enviarVacaciones")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_COMPARE(aviso(), "Solicitud enviada. Tu empresa la revisará.");
    QTRY_COMPARE(texto("comentarioVacaciones"), "");
    const QByteArray manana = iso(QDate::currentDate().addDays(1)).toLatin1();
    QCOMPARE(posts("/vacaciones/solicitudes").at(1).cuerpo,
        "{\"fechaInicio\":\"" + manana + "\",\"fechaFin\":\"" + manana + "\",\"notas\":\"Puente\"}");
    QTRY_VERIFY(resumenes > 0);
    QTRY_VERIFY(ver("listaVacaciones"));
    QTRY_COMPARE(texto(visible(ver("dato0"), "valor")), "13");
    QVERIFY(cifra);
    QCOMPARE(ver("dato0"), cifra.data());
}

void SolicitudesPageTest::paginaDeVacaciones()
{
    app_.e.servicio.responder("GET", "/vacaciones", ServicioFalso::json(data(resumen(0))));
    ventana_ = app_.abrir();
    QVERIFY(ventana_);
    QVERIFY(tocar("pestana4"));
    QTRY_VERIFY(ver("mas"));
    QVERIFY(tocar("vacaciones"));
    QTRY_VERIFY(ver("vacacionesPage"));
    // Opened from the menu, it starts at its title.
    QTRY_COMPARE(ventana_->activeFocusItem(), ver("tituloPagina"));
    QCOMPARE(lector::nombre(lector::foco(ventana_)), "Mis vacaciones");
    QCOMPARE(lector::nombre(ver("vacacionesPage")), "Mis vacaciones");
    QTRY_VERIFY(ver("primerAnio"));
    QVERIFY(!ver("rangoPeriodo"));
    QVERIFY(texto("primerAnio").startsWith("Aún no cumples tu primer año de servicio."));
    QCOMPARE(texto("notaLaborales"),
        "Las vacaciones se descuentan en tus días laborales (lunes a viernes), porque aún no tienes un horario "
        "asignado.");
    capturar(ventana_, "vacaciones_primer_anio");

    app_.e.servicio.encolar("POST", "/vacaciones/solicitudes",
        ServicioFalso::json(QJsonObject{{"error", "Aún no tienes días de vacaciones."}}, 409));
    app_.e.servicio.responder("POST", "/vacaciones/solicitudes", 201, QJsonObject());
    QVERIFY(tocar("enviarVacaciones"));
    QTRY_COMPARE(aviso(), "Aún no tienes días de vacaciones.");
    QTRY_VERIFY(!ver("enviarVacaciones")->property("ocupado").toBool());
    app_.e.servicio.responder("GET", "/vacaciones", ServicioFalso::json(data(resumen(12))));
    app_.e.servicio.responder("POST", "/vacaciones/solicitudes", ServicioFalso::json(QJsonObject(), 201, 300));
    QVERIFY(escribir(ventana_, ver("comentarioVacaciones"), "Viaje"));
    ver("enviarVacaciones")->forceActiveFocus();
    QTest::keyClick(ventana_, Qt::Key_Return);
    QTRY_VERIFY(ver("enviarVacaciones")->property("ocupado").toBool());
    // Read-only while it goes, as the other forms.
    QVERIFY(!ver("desdeVacaciones")->isEnabled());
    QVERIFY(!ver("hastaVacaciones")->isEnabled());
    QVERIFY(escribir(ventana_, ver("comentarioVacaciones"), " largo"));
    QCOMPARE(texto("comentarioVacaciones"), "Viaje");
    QTRY_COMPARE(aviso(), "Solicitud enviada. Tu empresa la revisará.");
    // The reload after the send shows the new period.
    QTRY_VERIFY(ver("rangoPeriodo"));
    QCOMPARE(posts("/vacaciones/solicitudes").size(), 2);
    capturar(ventana_, "vacaciones_pagina", "Solicitud enviada. Tu empresa la revisará.");
    QVERIFY(tocar("volver"));
    QTRY_VERIFY(!ver("vacacionesPage"));
    quieto();
    QCOMPARE(ventana_->activeFocusItem(), ver("vacaciones"));
}

void SolicitudesPageTest::selectorDeFechas()
{
    abrirSolicitudes();
    if (QTest::currentTestFailed())
        return;
    const QDate hoy = QDate::currentDate();
    irA(2);
    QTRY_VERIFY(ver("listaVacaciones"));
    QVERIFY(tocar("desdeVacaciones"));
    QTRY_VERIFY(abierto("selectorFecha"));
    // It opens on the start proposed, tomorrow (next month's first day on a month's last day),
    // which has the keyboard from the first frame, before the dialog has come in; a key pressed
    // then is not undone once it is open.
    QObject *selector = abierto("selectorFecha");
    const QDate inicial = hoy.addDays(1);
    const QString elegido = "dia_" + iso(inicial);
    QTRY_COMPARE(ventana_->activeFocusItem() ? ventana_->activeFocusItem()->objectName() : QString(), elegido);
    QVERIFY(!selector->property("opened").toBool());
    QTest::keyClick(ventana_, Qt::Key_Tab);
    QTRY_VERIFY(selector->property("opened").toBool());
    QVERIFY(ventana_->activeFocusItem());
    QVERIFY(ventana_->activeFocusItem()->objectName() != elegido);
    capturar(ventana_, "selector_fecha");
    // Every day shown has its spoken name; only today onwards can be picked for a vacation start.
    QQuickItem *grilla = ver("mesGrilla");
    QVERIFY(grilla);
    int dias = 0;
    // The cells are items of the grid, not its QObject children.
    for (QQuickItem *celda : grilla->childItems()) {
        if (!celda->objectName().startsWith("dia_") || !celda->isVisible())
            continue;
        ++dias;
        const QDate d = QDate::fromString(celda->objectName().mid(4), Qt::ISODate);
        QVERIFY2(!lector::nombre(celda).isEmpty(), qPrintable(celda->objectName()));
        QCOMPARE(celda->isEnabled(), d >= hoy);
    }
    QCOMPARE(dias, inicial.daysInMonth());
    QCOMPARE(lector::nombre(ver(elegido)),
        QLocale(QLocale::Spanish, QLocale::Spain).toString(inicial, "dddd d 'de' MMMM 'de' yyyy"));
    // The month before can be shown only when it still has today.
    QCOMPARE(ver("mesAnterior")->isEnabled(), inicial.month() != hoy.month());
    // Dismissed with Escape: nothing changes.
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(!abierto("selectorFecha"));
    QCOMPARE(texto("desdeVacaciones"), "Desde " + hoy.addDays(1).toString("dd/MM/yyyy"));
    // Moving the start past the end carries the end along; the end's picker starts at the start.
    QVERIFY(tocar("desdeVacaciones"));
    elegirDia(hoy.addDays(20));
    QCOMPARE(texto("hastaVacaciones"), "Hasta " + hoy.addDays(20).toString("dd/MM/yyyy"));
    QVERIFY(tocar("hastaVacaciones"));
    QTRY_VERIFY(abierto("selectorFecha"));
    QCOMPARE(abierto("selectorFecha")->property("desde").toString(), iso(hoy.addDays(20)));
    QTest::keyClick(ventana_, Qt::Key_Escape);
    QTRY_VERIFY(!abierto("selectorFecha"));
}

// 10,000 leave requests, all pending: the 500 newest show under the form, with a note below the
// last, and only the cards on screen and about exist; Tab goes from the form through every
// "Cancelar" in order, and Shift+Tab back to the first.
void SolicitudesPageTest::permisosListaLarga()
{
    const QJsonArray permisos = lista_larga::de([](int i) {
        QJsonObject p = permiso("solicitada");
        p.insert("id", i + 1);
        return p;
    });
    app_.e.servicio.responder("GET", "/permisos", ServicioFalso::json(data(permisos)));
    abrirSolicitudes();
    QTRY_VERIFY(visible(ver("permisosTab"), "solicitud0"));
    QQuickItem *lista = ver("listaPermisos");
    QVERIFY(lista_larga::tarjetas(lista, "solicitud") <= lista_larga::kTarjetasCreadas);
    QVERIFY(visible(lista, "tituloLista"));
    lista_larga::recorrer(ventana_, lista, ver("enviarPermiso"), "solicitud", 500, "notaSolicitudes",
        "Se muestran las 500 solicitudes más recientes.");
}

// The strip is a tab list: the arrows move along it, Tab goes from the chosen tab into the shown
// form only (never the swipe itself, nor a form beside it), and a form swiped away cannot send.
void SolicitudesPageTest::tiraPorTeclado()
{
    abrirSolicitudes();
    if (QTest::currentTestFailed())
        return;
    QQuickItem *tira = ver("tiraSolicitudes");
    QVERIFY(lector::de(tira));
    QCOMPARE(lector::de(tira)->role(), QAccessible::PageTabList);
    QCOMPARE(lector::nombre(tira), "Solicitudes");
    QQuickItem *contenido = ver("contenidoSolicitudes");
    // Under the strip, the form shown is a grouping named by its tab: the page holds one strip
    // of tabs only.
    QVERIFY(lector::de(contenido));
    QCOMPARE(lector::de(contenido)->role(), QAccessible::Grouping);
    QCOMPARE(lector::nombre(contenido), "Permisos");
    int listas = 0;
    for (QQuickItem *i : ver("permisosPage")->findChildren<QQuickItem *>())
        listas += i->isVisible() && lector::de(i) && lector::de(i)->role() == QAccessible::PageTabList;
    QCOMPARE(listas, 1);
    ver("pestanaSolicitud0")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(ventana_, Qt::Key_Right);
    QTRY_COMPARE(contenido->property("currentIndex").toInt(), 1);
    QVERIFY(ver("pestanaSolicitud1")->hasActiveFocus());
    QCOMPARE(lector::nombre(contenido), "Corrección");
    QCOMPARE(lector::de(ver("pestanaSolicitud1"))->role(), QAccessible::PageTab);
    QVERIFY(lector::estado(ver("pestanaSolicitud1")).selected);
    QVERIFY(!lector::estado(ver("pestanaSolicitud0")).selected);
    QTest::keyClick(ventana_, Qt::Key_Right);
    QTRY_COMPARE(contenido->property("currentIndex").toInt(), 2);
    QTest::keyClick(ventana_, Qt::Key_Left);
    QTest::keyClick(ventana_, Qt::Key_Left);
    QTRY_COMPARE(contenido->property("currentIndex").toInt(), 0);
    QVERIFY(ver("pestanaSolicitud0")->hasActiveFocus());
    // From the corrections' tab, Tab walks its form until the focus leaves the page.
    QTest::keyClick(ventana_, Qt::Key_Right);
    quietoEn(contenido);
    QQuickItem *correcciones = ver("correccionesTab");
    QVERIFY(correcciones);
    QStringList recorrido;
    bool enviarAlcanzado = false;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(ventana_, Qt::Key_Tab);
        QQuickItem *f = ventana_->activeFocusItem();
        QVERIFY(f);
        if (!contenido->isAncestorOf(f) && f != contenido && !ver("tiraSolicitudes")->isAncestorOf(f))
            break;
        recorrido << f->objectName() + u'(' + QString::fromLatin1(f->metaObject()->className()) + u')';
        QVERIFY2(correcciones->isAncestorOf(f), qPrintable(recorrido.join(u' ')));
        enviarAlcanzado |= f->objectName() == "enviarCorreccion";
    }
    QVERIFY2(enviarAlcanzado, qPrintable(recorrido.join(u' ')));
    // The button kept focused while a swipe takes its form away sends nothing, by key or by the
    // reader's press.
    QVERIFY(escribir(ventana_, ver("motivoCorreccionCampo"), "Se fue la luz"));
    QQuickItem *enviar = ver("enviarCorreccion");
    enviar->forceActiveFocus(Qt::TabFocusReason);
    const QPoint desde = contenido->mapToScene(QPointF(contenido->width() * 0.1, 300)).toPoint();
    const QPoint hasta = contenido->mapToScene(QPointF(contenido->width() * 0.85, 300)).toPoint();
    QTest::mousePress(ventana_, Qt::LeftButton, {}, desde);
    for (int paso = 1; paso <= 10; ++paso)
        QTest::mouseMove(ventana_, desde + (hasta - desde) * paso / 10, 16);
    QTest::mouseRelease(ventana_, Qt::LeftButton, {}, hasta, 16);
    QTRY_COMPARE(contenido->property("currentIndex").toInt(), 0);
    quietoEn(contenido);
    app_.e.servicio.responder("POST", "/correcciones", 201, QJsonObject());
    QTest::keyClick(ventana_, Qt::Key_Return);
    lector::presionar(enviar);
    QTest::qWait(300);
    QCOMPARE(posts("/correcciones").size(), 0);
}

void SolicitudesPageTest::cleanup()
{
    app_.revisar();
}

QTEST_MAIN(SolicitudesPageTest)
#include "solicitudes_page_test.moc"
