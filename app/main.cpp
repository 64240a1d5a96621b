/*
 * Drives the start-up state that the first view watches: iniciar() sets Cargando and launches a
 * coroutine that awaits the three loads and ends in Lista or Fallo. State changes go through
 * fijar(), which updates state and message together.
 */
#include "main.h"

#include "core/actualizador.h"
#include "core/api.h"
#include "core/pin.h"
#include "core/tema.h"
#include "platform/secure_store.h"

#include <QPointer>

Entrada::Entrada(QObject *parent)
    : Entrada(Api::i(), Tema::i(), Pin::i(), &Actualizador::i(), parent)
{ }

Entrada::Entrada(Api &api, Tema &tema, Pin &pin, Actualizador *actualizador, QObject *parent)
    : QObject(parent)
    , api_(api)
    , tema_(tema)
    , pin_(pin)
    , actualizador_(actualizador)
{ }

void Entrada::fijar(Estado estado, QString error)
{
    // Both fields change before their shared signal, and the default empty text clears an earlier
    // error on a retry.
    estado_ = estado;
    error_ = std::move(error);
    emit estadoChanged();
}

void Entrada::precargar()
{
    Api::i().almacen().precargar(Api::clavesDeCarga() + QStringList{Tema::claveDeCarga(), Pin::claveDeCarga()});
}

void Entrada::iniciar()
{
    fijar(Estado::Cargando);
    // The services outlive the entry; the entry itself may be gone after any wait.
    [](QPointer<Entrada> yo, Api &api, Tema &tema, Pin &pin, Actualizador *actualizador) -> QCoro::Task<> {
        // The lambda captures nothing, since captures would die with it at the first wait; its
        // parameters live in the coroutine. A throwing load skips the later ones and the updater.
        try {
            co_await api.cargar();
            co_await tema.cargar();
            co_await pin.cargar();
            if (actualizador)
                actualizador->iniciar();
            if (yo)
                yo->fijar(Estado::Lista);
        } catch (const std::exception &) {
            if (yo)
                yo->fijar(Estado::Fallo,
                    QStringLiteral("No se pudieron leer los datos protegidos de este equipo. Revisa que el "
                                   "almacén de contraseñas del sistema esté disponible e intenta de nuevo."));
        }
    }(this, api_, tema_, pin_, actualizador_);
}
