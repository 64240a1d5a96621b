#include "home_page_state.h"

#include "core/api.h"
#include "core/peticion.h"
#include "core/pin.h"
#include "core/primer_cuadro.h"
#include "core/respuesta.h"
#include "core/tema.h"
#include "features/mas/mas_state.h"
#include "platform/secure_store.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

HomePageState::HomePageState(QObject *parent)
    : HomePageState(Api::i(), Pin::i(), Tema::i(), parent)
{ }

HomePageState::HomePageState(Api &api, Pin &pin, Tema &tema, QObject *parent)
    : QObject(parent)
    , api_(api)
    , pin_(pin)
    , tema_(tema)
{
    // Past the limit, the turns left come one after another.
    calmaMaxima_.setSingleShot(true);
    connect(&calmaMaxima_, &QTimer::timeout, this, &HomePageState::esperarCalma);
    sinEsperar(contar());
}

QString HomePageState::identidadAvisos() const
{
    return QStringLiteral("avisos") + QString::number(actual_);
}

QString HomePageState::insignia() const
{
    return sinLeer_ > 0 ? QString::number(sinLeer_) : QString();
}

QString HomePageState::descripcionAvisos() const
{
    if (sinLeer_ <= 0)
        return {};
    return sinLeer_ == 1 ? QStringLiteral("1 aviso sin leer") : QStringLiteral("%1 avisos sin leer").arg(sinLeer_);
}

void HomePageState::setMenu(MasState *menu)
{
    if (menu_ == menu)
        return;
    menu_ = menu;
    emit menuChanged();
}

std::optional<int> HomePageState::contarSinLeer(const QJsonValue &valor)
{
    if (valor.isUndefined() || valor.isNull())
        return 0;
    if (!valor.isDouble())
        return std::nullopt;
    const double d = valor.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<int>::min()
        || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

void HomePageState::irA(int indice)
{
    if (indice < 0 || indice >= kPestanas || indice == actual_)
        return;
    actual_ = indice;
    emit actualChanged();
}

void HomePageState::alSinLeer(int cuantos)
{
    if (cuantos == sinLeer_)
        return;
    sinLeer_ = cuantos;
    emit sinLeerChanged();
}

QCoro::Task<> HomePageState::contar()
{
    const std::optional<Respuesta> r = co_await pedir(this, api_.get(QStringLiteral("/comunicados")));
    // A failure leaves the badge to the notices screen's own count.
    if (!r || !*r)
        co_return;
    if (const std::optional<int> cuantos = contarSinLeer(r->cuerpo->value(QStringLiteral("sinLeer"))))
        alSinLeer(*cuantos);
}

void HomePageState::esperarPrimerCuadro(QQuickItem *vista)
{
    trasPrimerCuadro(vista, this, [this] {
        calmaMaxima_.start(kCalmaMaxima);
        ofrecerPin();
        siguienteTurno();
    });
}

void HomePageState::siguienteTurno()
{
    if (turno_ >= kTurnos)
        return;
    ++turno_;
    emit turnoChanged();
    // A zero timer runs after what the loop already holds: answers, input, a frame.
    QTimer::singleShot(0, this, &HomePageState::esperarCalma);
}

void HomePageState::esperarCalma()
{
    if (turno_ >= kTurnos)
        return;
    if (api_.enVuelo() == 0 || !calmaMaxima_.isActive()) {
        siguienteTurno();
        return;
    }
    connect(
        &api_, &Api::sinPeticiones, this, [this] { QTimer::singleShot(0, this, &HomePageState::esperarCalma); },
        Qt::SingleShotConnection);
}

void HomePageState::ofrecerPin()
{
    if (ofertaIniciada_)
        return;
    ofertaIniciada_ = true;
    // A store that cannot be read or written ends the offer: no dialog, and nothing to say.
    sinEsperar(oferta());
}

QCoro::Task<> HomePageState::oferta()
{
    QPointer<HomePageState> yo(this);
    if (pin_.activo())
        co_return;
    SecureStore &almacen = api_.almacen();
    const std::optional<QString> ofrecido = co_await almacen.leer(kClaveOferta);
    if (!yo || ofrecido == QStringLiteral("1"))
        co_return;
    // Written before the question: the offer is made once even if it is never answered.
    co_await almacen.escribir(kClaveOferta, QStringLiteral("1"));
    if (!yo)
        co_return;
    // A named awaiter: g++ 12 mishandles temporaries of a co_await expression.
    EsperaRespuesta espera(this, &HomePageState::ofertaRespondida, [this] { emit pedirOfertaPin(); });
    const std::optional<bool> si = co_await espera;
    if (!yo || !si.value_or(false) || !menu_)
        co_return;
    co_await menu_->abrirCreacionPin();
}

void HomePageState::salir()
{
    sinEsperar(confirmarSalida());
}

QCoro::Task<> HomePageState::confirmarSalida()
{
    QPointer<HomePageState> yo(this);
    EsperaRespuesta espera(this, &HomePageState::salidaRespondida, [this] { emit pedirSalida(); });
    const std::optional<bool> si = co_await espera;
    if (!yo || !si.value_or(false))
        co_return;
    co_await cerrar();
}

void HomePageState::terminarSesion()
{
    sinEsperar(cerrar());
}

QCoro::Task<> HomePageState::cerrar()
{
    QPointer<HomePageState> yo(this);
    // The services outlive every shell; the shell itself may be gone after each wait.
    Api &api = api_;
    Pin &pin = pin_;
    Tema &tema = tema_;
    try {
        // The token first: a store that cannot forget it leaves the worker signed in, PIN and all,
        // rather than out now and back in, without the PIN, at the next start.
        co_await api.cerrarSesion();
    } catch (...) {
        if (yo)
            tema.aviso(ApiError::kInesperado, true);
        co_return;
    }
    try {
        // The PIN goes with the session, so the next sign-in starts without a lock.
        co_await pin.quitar();
    } catch (...) {
        // Out already; the next sign-in clears what is left of it.
    }
    if (yo)
        emit yo->sesionCerrada();
}
