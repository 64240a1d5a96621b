/*
 * Prepares the version text once at construction, and builds each legal page's address from the
 * host and a fixed path. abrir() hands that address to the launcher and turns a refusal into a
 * message for the page. The short constructor only supplies the app's own launcher, host and
 * version to the full one.
 */
#include "acerca_page_state.h"

#include "core/ajustes.h"
#include "platform/lanzador.h"

#include <QUrl>

AcercaPageState::AcercaPageState(QObject *parent)
    : AcercaPageState(Lanzador::i(), QString::fromUtf8(ajustes::hostWeb), ajustes::versionActual(), parent)
{ }

AcercaPageState::AcercaPageState(Lanzador &lanzador, QString hostWeb, QString version, QObject *parent)
    : QObject(parent)
    , lanzador_(lanzador)
    , hostWeb_(std::move(hostWeb))
    , version_(textoVersion(version))
{ }

QString AcercaPageState::textoVersion(const QString &version)
{
    const QStringList partes = version.split(u'+');
    // Exactly one plus sign with text on both sides is accepted: "2.1.0", "2.1.0+" and "1+2+3" all
    // give the waiting text.
    if (partes.size() != 2 || partes[0].isEmpty() || partes[1].isEmpty())
        return QStringLiteral("Consultando…");
    // Both values go in with one arg() call, so a "%2" inside the first is not replaced by the
    // second.
    return QStringLiteral("%1 (compilación %2)").arg(partes[0], partes[1]);
}

QUrl AcercaPageState::direccion(Enlace enlace) const
{
    // The last branch takes every value not named before it, so a new Enlace needs its own case or
    // it opens the account-deletion page.
    const char *ruta = enlace == Enlace::Terminos ? "/terminos/"
        : enlace == Enlace::Privacidad            ? "/privacidad/"
                                                  : "/eliminar-cuenta/";
    return QUrl(QStringLiteral("https://") + hostWeb_ + QLatin1String(ruta));
}

void AcercaPageState::abrir(Enlace enlace)
{
    if (!lanzador_.abrir(direccion(enlace)))
        emit mensaje(QStringLiteral("No se pudo abrir el enlace."));
}

QVariantList AcercaPageState::atajos()
{
    const auto atajo = [](const QString &teclas, const QString &accion) {
        return QVariantMap{{QStringLiteral("teclas"), teclas}, {QStringLiteral("accion"), accion}};
    };
    return {atajo(QStringLiteral("Ctrl+1"), QStringLiteral("Inicio")),
        atajo(QStringLiteral("Ctrl+2"), QStringLiteral("Checar")),
        atajo(QStringLiteral("Ctrl+3"), QStringLiteral("Solicitudes")),
        atajo(QStringLiteral("Ctrl+4"), QStringLiteral("Avisos")),
        atajo(QStringLiteral("Ctrl+5"), QStringLiteral("Más")),
        atajo(QStringLiteral("Ctrl+Q"), QStringLiteral("Salir de Asistelo"))};
}
