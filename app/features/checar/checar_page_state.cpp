#include "checar_page_state.h"

#include "core/api.h"
#include "core/json.h"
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
    : ChecarPageState(Api::i(), Tema::i(), Ubicacion::i(), {}, parent)
{ }

ChecarPageState::ChecarPageState(Api &api, Tema &tema, Ubicacion &ubicacion, Reloj reloj, QObject *parent)
    : QObject(parent)
    , api_(api)
    , tema_(tema)
    , ubicacion_(ubicacion)
    , reloj_(reloj ? std::move(reloj) : Reloj([] { return std::chrono::system_clock::now(); }))
{
    hora_ = jornada::hora(local(reloj_()));
    tic_.setTimerType(Qt::PreciseTimer);
    tic_.setInterval(1000);
    connect(&tic_, &QTimer::timeout, this, &ChecarPageState::tic);
    tic_.start();
    cargar();
}

void ChecarPageState::tic()
{
    const QString hora = jornada::hora(local(reloj_() + desfase_));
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
    return json::textoOVacio(campo(QStringLiteral("acuerdo")).toObject().value(QStringLiteral("texto")));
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
        + json::textoOVacio(campo(QStringLiteral("comida")).toObject().value(QStringLiteral("inicio")))
        + QStringLiteral(". Al regresar podrás registrar tu salida.");
}

bool ChecarPageState::requiereQr() const
{
    const QJsonValue qr = campo(QStringLiteral("requiereQr"));
    return qr.isBool() && qr.toBool();
}

QString ChecarPageState::tiempoTrabajado() const
{
    return json::textoOVacio(campo(QStringLiteral("tiempoTrabajado")));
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
                {QStringLiteral("tiempo"), json::textoOVacio(item.value(QStringLiteral("tiempoTrabajado")))}});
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
    QJsonObject dia;
    try {
        // Arguments of a co_await call are moved in: g++ 12 never destroys their copies.
        QString ruta = QStringLiteral("/asistencia/hoy");
        dia = datos(co_await api.get(std::move(ruta)));
    } catch (const ApiError &e) {
        if (yo) {
            error_ = e.texto;
            emit cambio();
        }
        co_return;
    } catch (...) {
        if (yo) {
            error_ = ApiError::kInesperado;
            emit cambio();
        }
        co_return;
    }
    if (!yo)
        co_return;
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
    if (const auto servidor = jornada::leerHoraServidor(dia_->value(QStringLiteral("horaServidor"))))
        desfase_ = std::chrono::duration_cast<std::chrono::microseconds>(*servidor - reloj_());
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
    if (!dia_ || ocupado_)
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
        if (!yo || !si.value_or(false) || !dia_ || ocupado_)
            co_return;
    }
    const QString regla = json::textoOVacio(campo(QStringLiteral("ubicacionModo")));
    if (requiereQr()) {
        escanearQr();
        co_return;
    }
    const QString reglaFoto = json::texto(campo(QStringLiteral("fotoModo"))).value_or(QStringLiteral("no"));
    Api &api = api_;
    Tema &tema = tema_;
    fijarOcupado(true);
    try {
        const std::optional<Posicion> p = co_await posicion(regla);
        if (!yo)
            co_return;
        const std::optional<QString> imagen = co_await foto(reglaFoto);
        if (!yo)
            co_return;
        QJsonObject cuerpo{{QStringLiteral("horaDispositivo"), jornada::horaDispositivo(reloj_())}};
        if (p) {
            cuerpo.insert(QStringLiteral("latitud"), p->latitud);
            cuerpo.insert(QStringLiteral("longitud"), p->longitud);
            if (p->precisionM)
                cuerpo.insert(QStringLiteral("precisionM"), *p->precisionM);
        }
        if (imagen)
            cuerpo.insert(QStringLiteral("foto"), *imagen);
        try {
            QString ruta = QStringLiteral("/asistencia/checar");
            const QJsonObject respuesta = co_await api.post(std::move(ruta), std::move(cuerpo));
            const QJsonObject data = datos(respuesta);
            QString mensaje = json::textoOVacio(data.value(QStringLiteral("mensaje")));
            const QJsonValue fuera = data.value(QStringLiteral("fueraDeZona"));
            if (fuera.isBool() && fuera.toBool())
                mensaje += QStringLiteral(" (fuera del centro de trabajo)");
            if (yo && !mensaje.isEmpty())
                tema.aviso(mensaje);
        } catch (const ApiError &) {
            throw;
        } catch (...) {
            // Any other failure is a 2xx answer that cannot be read: the service took the
            // request. Say so, and show the day as the service now has it, so the worker sees
            // whether it went through.
            if (yo)
                tema.aviso(ApiError::kInesperado, true);
        }
        if (yo)
            co_await cargarDia();
    } catch (const ApiError &e) {
        if (yo)
            tema.aviso(e.texto, true);
    } catch (...) {
        if (yo)
            tema.aviso(ApiError::kInesperado, true);
    }
    if (yo)
        fijarOcupado(false);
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
    QPointer<ChecarPageState> yo(this);
    if (!dia_ || ocupado_)
        co_return;
    const QJsonValue enPausa = campo(QStringLiteral("enPausa"));
    const QString accion = enPausa.isBool() && enPausa.toBool() ? QStringLiteral("fin") : QStringLiteral("inicio");
    Api &api = api_;
    Tema &tema = tema_;
    fijarOcupado(true);
    bool recargar = false;
    try {
        QString ruta = QStringLiteral("/asistencia/pausa");
        QJsonObject cuerpo{{QStringLiteral("accion"), accion}};
        const QJsonObject respuesta = co_await api.post(std::move(ruta), std::move(cuerpo));
        const QString mensaje = json::textoOVacio(datos(respuesta).value(QStringLiteral("mensaje")));
        if (yo && !mensaje.isEmpty())
            tema.aviso(mensaje);
        if (yo)
            co_await cargarDia();
    } catch (const ApiError &e) {
        if (yo)
            tema.aviso(e.texto, true);
    } catch (...) {
        if (yo)
            tema.aviso(ApiError::kInesperado, true);
        // A 2xx answer that cannot be read: the reload shows whether the break started.
        recargar = true;
    }
    if (yo && recargar)
        co_await cargarDia();
    if (yo)
        fijarOcupado(false);
}

void ChecarPageState::aceptarAcuerdo()
{
    sinEsperar(acuerdo());
}

QCoro::Task<> ChecarPageState::acuerdo()
{
    QPointer<ChecarPageState> yo(this);
    // The view enables "Continuar" only while nothing runs; a second press through another way
    // must not send the acceptance twice either.
    if (ocupado_)
        co_return;
    Api &api = api_;
    Tema &tema = tema_;
    fijarOcupado(true);
    try {
        QString ruta = QStringLiteral("/asistencia/acuerdo");
        QJsonObject cuerpo{{QStringLiteral("acepto"), true}};
        co_await api.post(std::move(ruta), std::move(cuerpo));
        if (yo)
            co_await cargarDia();
    } catch (const ApiError &e) {
        if (yo)
            tema.aviso(e.texto, true);
    } catch (...) {
        if (yo)
            tema.aviso(ApiError::kInesperado, true);
    }
    if (yo)
        fijarOcupado(false);
}
