#include "checar_page_state.h"

#include "core/api.h"
#include "core/json.h"
#include "core/peticion.h"
#include "core/reloj_servicio.h"
#include "core/respuesta.h"
#include "core/tema.h"
#include "platform/ubicacion.h"

#include <QPointer>

// The attendance actions: an entry or exit with the location step under the day's rule, the
// meal break and the agreement, each sent and then followed by the day as the service holds it.

void ChecarPageState::checar()
{
    sinEsperar(checarDia());
}

QCoro::Task<> ChecarPageState::checarDia()
{
    QPointer<ChecarPageState> yo(this);
    if (!accionesActivas())
        co_return;
    // Another entry on a day that already has records is asked about first.
    if (json::texto(campo(QStringLiteral("siguiente"))) == QStringLiteral("entrada")
        && !campo(QStringLiteral("checadas")).toArray().isEmpty()) {
        const QString texto = QStringLiteral("Hoy ya registraste: ") + resumenHoy()
            + QStringLiteral(".\n\n¿Quieres agregar otra entrada?");
        // A named awaiter: g++ 12 mishandles temporaries of a co_await expression.
        EsperaRespuesta espera(
            this, &ChecarPageState::confirmacionRespondida, [this, texto] { emit pedirConfirmacion(texto); });
        const std::optional<bool> si = co_await espera;
        // The day may have changed while the question was open: the same guards again.
        if (!yo || !si.value_or(false) || !accionesActivas())
            co_return;
    }
    const QString regla = json::textoOVacio(campo(QStringLiteral("ubicacionModo")));
    if (requiereQr()) {
        escanearQr();
        co_return;
    }
    const QString reglaFoto = json::texto(campo(QStringLiteral("fotoModo"))).value_or(QStringLiteral("no"));
    fijarOcupado(true);
    QJsonObject cuerpo;
    try {
        const std::optional<Posicion> p = co_await posicion(regla);
        if (!yo)
            co_return;
        const std::optional<QString> imagen = co_await foto(reglaFoto);
        if (!yo)
            co_return;
        cuerpo.insert(QStringLiteral("horaDispositivo"), jornada::horaDispositivo(reloj_.dispositivo()));
        if (p) {
            cuerpo.insert(QStringLiteral("latitud"), p->latitud);
            cuerpo.insert(QStringLiteral("longitud"), p->longitud);
            if (p->precisionM)
                cuerpo.insert(QStringLiteral("precisionM"), *p->precisionM);
        }
        if (imagen)
            cuerpo.insert(QStringLiteral("foto"), *imagen);
    } catch (...) {
        // Nothing was sent: the day stays as it is.
        if (yo) {
            tema_.aviso(ApiError::textoDe(std::current_exception()), true);
            terminarAccion();
        }
        co_return;
    }
    co_await registrar(QStringLiteral("/asistencia/checar"), std::move(cuerpo));
}

QCoro::Task<> ChecarPageState::registrar(QString ruta, QJsonObject cuerpo)
{
    return enviarRegistro(std::move(ruta), std::move(cuerpo));
}

QCoro::Task<> ChecarPageState::enviarRegistro(QString ruta, QJsonObject cuerpo)
{
    QPointer<ChecarPageState> yo(this);
    // The agreement's answer carries nothing to show; the clock's and the meal break's, a message.
    const bool conMensaje = ruta != QStringLiteral("/asistencia/acuerdo");
    fijarOcupado(true);
    const std::optional<Respuesta> r = co_await pedir(this, api_.post(std::move(ruta), std::move(cuerpo)));
    if (!r)
        co_return;
    // Sent, and its answer never came or says that the service failed: it may be recorded.
    const bool incierto = !*r && !r->ilegible && r->fallo->resultadoIncierto();
    // Refused, the day stands as shown; in any other case it is read again before anything more is
    // offered, so a press never repeats or reverses an action that the service may have recorded.
    const bool recargar = *r || r->ilegible || incierto;
    if (!*r)
        tema_.aviso(r->error(), true);
    else if (conMensaje)
        avisarRegistro(r->data());
    if (incierto) {
        incierto_ = true;
        emit cambio();
    }
    if (recargar) {
        co_await cargarDia();
        if (!yo)
            co_return;
    }
    terminarAccion();
}

void ChecarPageState::avisarRegistro(const QJsonValue &respuesta)
{
    // A 2xx answer without its data: the service took the request, and nothing can be said of it.
    if (!respuesta.isObject()) {
        tema_.aviso(ApiError::kInesperado, true);
        return;
    }
    const QJsonObject data = respuesta.toObject();
    const QJsonValue registrado = data.value(QStringLiteral("registrado"));
    // A 2xx whose data says that nothing was recorded is a refusal, shown as one.
    if (registrado.isBool() && !registrado.toBool()) {
        tema_.aviso(json::acotado(json::leible(data.value(QStringLiteral("error"))).value_or(ApiError::kInesperado),
                        json::kMaxCorto),
            true);
        return;
    }
    QString mensaje = json::acotado(json::textoOVacio(data.value(QStringLiteral("mensaje"))), json::kMaxCorto);
    const QJsonValue fuera = data.value(QStringLiteral("fueraDeZona"));
    if (fuera.isBool() && fuera.toBool())
        mensaje += QStringLiteral(" (fuera del centro de trabajo)");
    if (!mensaje.isEmpty())
        tema_.aviso(mensaje);
}

void ChecarPageState::terminarAccion()
{
    fijarOcupado(false);
    emit accionTerminada();
}

QCoro::Task<std::optional<Posicion>> ChecarPageState::posicion(QString regla)
{
    if (regla == QStringLiteral("no"))
        co_return std::nullopt;
    const bool obligatoria = regla == QStringLiteral("obligatoria");
    Ubicacion &ubicacion = ubicacion_;
    const std::chrono::milliseconds limite = limitePosicion;
    bool rechazada = false;
    try {
        const bool activos = ubicacion.serviciosActivos();
        Ubicacion::Permiso permiso = ubicacion.permiso();
        if (permiso == Ubicacion::Permiso::Denegado)
            permiso = co_await ubicacion.pedirPermiso();
        rechazada = !activos || permiso != Ubicacion::Permiso::Concedido;
        if (!rechazada)
            co_return co_await ubicacion.posicionActual(limite);
    } catch (const SinPosicion &s) {
        if (!obligatoria)
            co_return std::nullopt;
        throw ApiError(s.accesoNegado ? kActivaUbicacion : kSinUbicacion);
    } catch (...) {
        if (!obligatoria)
            co_return std::nullopt;
        throw ApiError(kSinUbicacion);
    }
    if (obligatoria)
        throw ApiError(kActivaUbicacion);
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> ChecarPageState::foto(QString)
{
    co_return std::nullopt;
}

void ChecarPageState::escanearQr()
{
    tema_.aviso(kQrEnEscritorio, true);
}

void ChecarPageState::comida()
{
    sinEsperar(pausa());
}

QCoro::Task<> ChecarPageState::pausa()
{
    if (!accionesActivas())
        co_return;
    const QJsonValue enPausa = campo(QStringLiteral("enPausa"));
    const QString accion = enPausa.isBool() && enPausa.toBool() ? QStringLiteral("fin") : QStringLiteral("inicio");
    const QJsonObject cuerpo{{QStringLiteral("accion"), accion}};
    co_await registrar(QStringLiteral("/asistencia/pausa"), cuerpo);
}

void ChecarPageState::aceptarAcuerdo()
{
    sinEsperar(acuerdo());
}

QCoro::Task<> ChecarPageState::acuerdo()
{
    // The view enables "Continuar" only while nothing runs; a second press through another way
    // must not send the acceptance twice either.
    if (ocupado_)
        co_return;
    const QJsonObject cuerpo{{QStringLiteral("acepto"), true}};
    co_await registrar(QStringLiteral("/asistencia/acuerdo"), cuerpo);
}
