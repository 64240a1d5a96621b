/*
 * Keeps the form of a correction request and turns the loaded requests into rows for the screen.
 * The setters check their input, store it and emit formularioChanged, and cuerpo() later builds
 * the request body from those same fields plus the reason text. ahora() decides what today is,
 * both for the starting day and for the picker's window.
 */
#include "correcciones_state.h"

#include "core/api.h"
#include "core/json.h"
#include "core/tema.h"

CorreccionesState::CorreccionesState(QObject *parent)
    : CorreccionesState(Api::i(), Tema::i(), {}, parent)
{ }

CorreccionesState::CorreccionesState(Api &api, Tema &tema, Reloj reloj, QObject *parent)
    : ListaSolicitudes(
        api, tema, std::move(reloj), QStringLiteral("/correcciones"), QStringLiteral("/correcciones"), parent)
{
    // A default QDate is invalid, so the form needs a day before anyone picks one: today.
    dia_ = ahora().date();
    cargar();
}

QString CorreccionesState::textoHora(int hora, int minuto)
{
    return QStringLiteral("%1:%2").arg(hora, 2, 10, QLatin1Char('0')).arg(minuto, 2, 10, QLatin1Char('0'));
}

void CorreccionesState::elegirTipo(int tipo)
{
    // Choosing the current kind again is ignored too, so formularioChanged fires only on a real
    // change.
    if (tipo < 0 || tipo > 1 || tipo == tipo_)
        return;
    tipo_ = tipo;
    emit formularioChanged();
}

QString CorreccionesState::diaTexto() const
{
    return Tema::fmtFecha(dia());
}

QString CorreccionesState::primerDia() const
{
    return solicitudes::iso(solicitudes::diaA(ahora(), -30));
}

QString CorreccionesState::ultimoDia() const
{
    return solicitudes::iso(ahora().date());
}

void CorreccionesState::elegirDia(const QString &dia)
{
    // Text that is no ISO date, such as "2025-02-30", leaves the chosen day as it was.
    const QDate d = QDate::fromString(dia, Qt::ISODate);
    if (!d.isValid())
        return;
    dia_ = d;
    emit formularioChanged();
}

void CorreccionesState::elegirHora(int hora, int minuto)
{
    if (hora < 0 || hora > 23 || minuto < 0 || minuto > 59)
        return;
    hora_ = hora;
    minuto_ = minuto;
    emit formularioChanged();
}

QByteArray CorreccionesState::cuerpo() const
{
    return solicitudes::cuerpoEnOrden({
        {QStringLiteral("tipo"), tipo_ == 0 ? QStringLiteral("entrada") : QStringLiteral("salida")},
        {QStringLiteral("fecha"), dia()},
        {QStringLiteral("hora"), horaTexto()},
        {QStringLiteral("motivo"), texto()},
    });
}

QVariantList CorreccionesState::solicitudesVista() const
{
    QVariantList r;
    for (const QJsonObject &c : lista_) {
        // Only the exact text "entrada" makes an entry; a missing or different kind is titled
        // "Salida".
        const bool entrada = c.value(QStringLiteral("tipo")) == QJsonValue(QStringLiteral("entrada"));
        QString detalle = Tema::fmtFecha(solicitudes::corto(c.value(QStringLiteral("fecha")))) + QStringLiteral(" · ")
            + solicitudes::largo(c.value(QStringLiteral("motivo")));
        // The answer is added on a new line, and only when it is text.
        if (const QJsonValue respuesta = c.value(QStringLiteral("respuesta")); json::texto(respuesta))
            detalle += QStringLiteral("\nRespuesta: ") + solicitudes::largo(respuesta);
        QVariantMap vista{
            {QStringLiteral("titulo"),
                (entrada ? QStringLiteral("Entrada ") : QStringLiteral("Salida "))
                    + solicitudes::corto(c.value(QStringLiteral("hora")))},
            {QStringLiteral("detalle"), detalle},
        };
        ponerEstado(vista, c);
        r.append(vista);
    }
    return r;
}
