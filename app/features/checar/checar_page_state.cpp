#include "checar_page_state.h"

#include "core/api.h"
#include "core/json.h"
#include "core/reloj_servicio.h"
#include "core/respuesta.h"
#include "core/tema.h"
#include "platform/ubicacion.h"

#include <QDateTime>
#include <QPointer>

#include <stdexcept>

namespace {

// A 2xx answer without a "data" object: not a refusal, a broken answer.
class SinDatos : public std::runtime_error
{
public:
    SinDatos()
        : std::runtime_error("la respuesta no trae un objeto data")
    { }
};

QJsonObject datos(const QJsonObject &respuesta)
{
    const QJsonValue data = respuesta.value(QStringLiteral("data"));
    if (!data.isObject())
        throw SinDatos();
    return data.toObject();
}

QDateTime local(jornada::Momento m)
{
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(m.time_since_epoch()).count(), Qt::LocalTime);
}

} // namespace

ChecarPageState::ChecarPageState(QObject *parent)
    : ChecarPageState(Api::i(), Tema::i(), Ubicacion::i(), RelojServicio::i(), parent)
{ }

ChecarPageState::ChecarPageState(Api &api, Tema &tema, Ubicacion &ubicacion, RelojServicio &reloj, QObject *parent)
    : QObject(parent)
    , api_(api)
    , tema_(tema)
    , ubicacion_(ubicacion)
    , reloj_(reloj)
{
    hora_ = jornada::hora(local(reloj_.ahora()));
    tic_.setTimerType(Qt::PreciseTimer);
    tic_.setInterval(1000);
    connect(&tic_, &QTimer::timeout, this, &ChecarPageState::tic);
    tic_.start();
    connect(&reloj_, &RelojServicio::caducado, this, &ChecarPageState::cargar);
    cargar();
}

std::chrono::microseconds ChecarPageState::desfase() const
{
    return reloj_.desfase();
}

void ChecarPageState::tic()
{
    const QString hora = jornada::hora(local(reloj_.ahora()));
    // Nothing repaints unless the text changed.
    if (hora != hora_) {
        hora_ = hora;
        emit horaCambio();
    }
}

ChecarPageState::Vista ChecarPageState::vista() const
{
    if (!dia_)
        return error_ ? Vista::Error : Vista::Cargando;
    return campo(QStringLiteral("acuerdo")).isObject() ? Vista::Acuerdo : Vista::Principal;
}

QString ChecarPageState::lineaDesactualizada() const
{
    if (incierto_)
        return kSinConfirmar;
    return desactualizado_ && dia_ ? kNoActualizado : QString();
}

QJsonValue ChecarPageState::campo(const QString &clave) const
{
    return dia_ ? dia_->value(clave) : QJsonValue(QJsonValue::Undefined);
}

void ChecarPageState::setAcuerdoMarcado(bool marcado)
{
    if (marcado == acuerdoMarcado_)
        return;
    acuerdoMarcado_ = marcado;
    emit cambio();
}

QString ChecarPageState::acuerdoTexto() const
{
    return json::acotado(
        json::textoOVacio(campo(QStringLiteral("acuerdo")).toObject().value(QStringLiteral("texto"))), json::kMaxLargo);
}

bool ChecarPageState::conEstado() const
{
    return json::texto(campo(QStringLiteral("estado"))).has_value();
}

QString ChecarPageState::estadoEtiqueta() const
{
    return conEstado() ? jornada::estado(json::textoOVacio(campo(QStringLiteral("estado")))).etiqueta
                       : QStringLiteral("—");
}

QColor ChecarPageState::estadoColor() const
{
    return jornada::estado(json::textoOVacio(campo(QStringLiteral("estado")))).color;
}

QString ChecarPageState::lineaHorario() const
{
    return jornada::lineaHorario(campo(QStringLiteral("horario")));
}

ChecarPageState::Accion ChecarPageState::accion() const
{
    return Accion(jornada::accion(dia_.value_or(QJsonObject())));
}

QString ChecarPageState::lineaPausa() const
{
    if (accion() != Accion::RegresoComida)
        return {};
    return QStringLiteral("Comida iniciada desde las ")
        + json::acotado(json::textoOVacio(campo(QStringLiteral("comida")).toObject().value(QStringLiteral("inicio"))),
            json::kMaxCorto)
        + QStringLiteral(". Al regresar podrás registrar tu salida.");
}

bool ChecarPageState::requiereQr() const
{
    const QJsonValue qr = campo(QStringLiteral("requiereQr"));
    return qr.isBool() && qr.toBool();
}

QString ChecarPageState::tiempoTrabajado() const
{
    return json::acotado(json::textoOVacio(campo(QStringLiteral("tiempoTrabajado"))), json::kMaxCorto);
}

QVariantList ChecarPageState::registros() const
{
    QVariantList r;
    int numero = 0;
    for (const jornada::Par &par : jornada::parear(campo(QStringLiteral("checadas"))))
        r.append(QVariantMap{{QStringLiteral("numero"), ++numero},
            {QStringLiteral("entrada"), par.entrada.value_or(QString())},
            {QStringLiteral("salida"), par.salida.value_or(QString())},
            {QStringLiteral("conEntrada"), par.entrada.has_value()},
            {QStringLiteral("conSalida"), par.salida.has_value()}});
    return r;
}

QString ChecarPageState::lineaComida() const
{
    return jornada::lineaComida(campo(QStringLiteral("comida")));
}

QVariantList ChecarPageState::historial() const
{
    QVariantList r;
    for (const QJsonObject &item : historial_) {
        const jornada::Estado e = jornada::estado(json::textoOVacio(item.value(QStringLiteral("estado"))));
        r.append(
            QVariantMap{{QStringLiteral("titulo"), Tema::fmtFecha(item.value(QStringLiteral("fecha")).toVariant())},
                {QStringLiteral("subtitulo"), jornada::subtituloHistorial(item)},
                {QStringLiteral("etiqueta"), e.etiqueta}, {QStringLiteral("color"), e.color},
                {QStringLiteral("tiempo"),
                    json::acotado(json::textoOVacio(item.value(QStringLiteral("tiempoTrabajado"))), json::kMaxCorto)}});
    }
    return r;
}

QString ChecarPageState::resumenHoy() const
{
    return jornada::resumenHoy(campo(QStringLiteral("checadas")));
}

void ChecarPageState::fijarOcupado(bool ocupado)
{
    ocupado_ = ocupado;
    emit cambio();
}

void ChecarPageState::cargar()
{
    sinEsperar(cargarDia());
}

QCoro::Task<> ChecarPageState::cargarDia()
{
    QPointer<ChecarPageState> yo(this);
    Api &api = api_;
    RelojServicio &reloj = reloj_;
    QJsonObject dia;
    try {
        // Arguments of a co_await call are moved in: g++ 12 never destroys their copies.
        QString ruta = QStringLiteral("/asistencia/hoy");
        dia = datos(co_await api.get(std::move(ruta)));
        if (!jornada::diaValido(dia))
            throw SinDatos();
    } catch (...) {
        if (yo) {
            error_ = ApiError::textoDe(std::current_exception());
            desactualizado_ = true;
            emit cambio();
        }
        co_return;
    }
    if (!yo)
        co_return;
    // The service's time is taken as its answer arrives, not once the history has come too.
    if (const auto servidor = jornada::leerHoraServidor(dia.value(QStringLiteral("horaServidor"))))
        reloj.ajustar(servidor->momento, reloj.dispositivo(), servidor->segundosUtc);
    // The history is a bonus: without it the day still shows, with an empty list.
    QString ruta = QStringLiteral("/asistencia/historial");
    const std::optional<QJsonValue> data = co_await api.datosOpcionales(std::move(ruta));
    QList<QJsonObject> historial;
    if (data && data->isArray())
        for (const QJsonValue &v : data->toArray())
            if (v.isObject())
                historial.append(v.toObject());
    if (!yo)
        co_return;
    dia_ = std::move(dia);
    historial_ = std::move(historial);
    error_.reset();
    incierto_ = false;
    desactualizado_ = false;
    emit cambio();
    tic();
}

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
    Tema &tema = tema_;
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
            tema.aviso(ApiError::textoDe(std::current_exception()), true);
            terminarAccion();
        }
        co_return;
    }
    QString ruta = QStringLiteral("/asistencia/checar");
    co_await registrar(std::move(ruta), std::move(cuerpo));
}

QCoro::Task<> ChecarPageState::registrar(QString ruta, QJsonObject cuerpo)
{
    QPointer<ChecarPageState> yo(this);
    Api &api = api_;
    Tema &tema = tema_;
    // The agreement's answer carries nothing to show; the clock's and the meal break's, a message.
    const bool conMensaje = ruta != QStringLiteral("/asistencia/acuerdo");
    fijarOcupado(true);
    // Refused, the day stands as shown; in any other case it is read again before anything more is
    // offered, so a press never repeats or reverses an action that the service may have recorded.
    bool recargar = true;
    try {
        const QJsonObject respuesta = co_await api.post(std::move(ruta), std::move(cuerpo));
        if (conMensaje) {
            const QJsonObject data = datos(respuesta);
            const QJsonValue registrado = data.value(QStringLiteral("registrado"));
            QString mensaje = json::acotado(json::textoOVacio(data.value(QStringLiteral("mensaje"))), json::kMaxCorto);
            const QJsonValue fuera = data.value(QStringLiteral("fueraDeZona"));
            if (fuera.isBool() && fuera.toBool())
                mensaje += QStringLiteral(" (fuera del centro de trabajo)");
            // A 2xx whose data says that nothing was recorded is a refusal, shown as one.
            const bool rechazado = registrado.isBool() && !registrado.toBool();
            if (yo && rechazado)
                tema.aviso(
                    json::acotado(json::leible(data.value(QStringLiteral("error"))).value_or(ApiError::kInesperado),
                        json::kMaxCorto),
                    true);
            else if (yo && !mensaje.isEmpty())
                tema.aviso(mensaje);
        }
    } catch (const ApiError &e) {
        if (yo)
            tema.aviso(e.texto, true);
        // Sent, and its answer never came or says that the service failed: it may be recorded.
        recargar = e.resultadoIncierto();
        if (yo && recargar) {
            incierto_ = true;
            emit cambio();
        }
    } catch (...) {
        // A 2xx answer that cannot be read: the service took the request.
        if (yo)
            tema.aviso(ApiError::kInesperado, true);
    }
    if (yo && recargar)
        co_await cargarDia();
    if (yo)
        terminarAccion();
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
    // Named arguments: g++ 12 mishandles temporaries of a co_await expression.
    QString ruta = QStringLiteral("/asistencia/pausa");
    QJsonObject cuerpo{{QStringLiteral("accion"), accion}};
    co_await registrar(std::move(ruta), std::move(cuerpo));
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
    QString ruta = QStringLiteral("/asistencia/acuerdo");
    QJsonObject cuerpo{{QStringLiteral("acepto"), true}};
    co_await registrar(std::move(ruta), std::move(cuerpo));
}
