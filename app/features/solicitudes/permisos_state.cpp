/*
 * Holds the leave request form and turns the worker's past requests into rows for the view. The
 * picked kind and dates live here, while the list, the reason text and the current time come from
 * the ListaSolicitudes base. The setters keep the form's values valid, cuerpo() builds the request
 * from them, and solicitudesVista() formats whatever the base has in lista_.
 */
#include "permisos_state.h"

#include "core/api.h"
#include "core/json.h"
#include "core/tema.h"

// Paired by position with the labels in tipos(), and tipo_ is an index into both: a kind added or
// moved here must be added or moved there too.
const QStringList PermisosState::kTipos{
    QStringLiteral("permiso_con_goce"), QStringLiteral("permiso_sin_goce"), QStringLiteral("incapacidad")};

PermisosState::PermisosState(QObject *parent)
    : PermisosState(Api::i(), Tema::i(), {}, parent)
{ }

PermisosState::PermisosState(Api &api, Tema &tema, Reloj reloj, QObject *parent)
    : ListaSolicitudes(api, tema, std::move(reloj), QStringLiteral("/permisos"), QStringLiteral("/permisos"), parent)
{
    // Both dates start as today, so the form begins as a one-day request. The time comes from the
    // base's ahora(), because `reloj` has already been moved from.
    desde_ = hasta_ = ahora().date();
    cargar();
}

QStringList PermisosState::tipos()
{
    return {QStringLiteral("Permiso con goce de sueldo"), QStringLiteral("Permiso sin goce de sueldo"),
        QStringLiteral("Incapacidad (médica)")};
}

QString PermisosState::etiquetaTipo(const QString &tipo)
{
    const qsizetype i = kTipos.indexOf(tipo);
    // indexOf() gives -1 for an unknown kind, which must not reach at().
    return i < 0 ? tipo : tipos().at(i);
}

void PermisosState::elegirTipo(int tipo)
{
    // Rejects indexes outside the table, such as -1, which cuerpo() relies on when it looks up the
    // kind without a check. Picking the same kind again sends no signal.
    if (tipo < 0 || tipo >= kTipos.size() || tipo == tipo_)
        return;
    tipo_ = tipo;
    emit formularioChanged();
}

QString PermisosState::desdeTexto() const
{
    return QStringLiteral("Desde ") + Tema::fmtFecha(desde());
}

QString PermisosState::hastaTexto() const
{
    return QStringLiteral("Hasta ") + Tema::fmtFecha(hasta());
}

QString PermisosState::primerDia() const
{
    // Worked out at each call, so the window moves along when the app stays open past midnight.
    return solicitudes::iso(solicitudes::diaA(ahora(), -30));
}

QString PermisosState::ultimoDia() const
{
    return solicitudes::iso(solicitudes::diaA(ahora(), 365));
}

void PermisosState::elegirDesde(const QString &dia)
{
    const QDate d = QDate::fromString(dia, Qt::ISODate);
    // Text that is not an ISO date leaves the form as it was, without a signal.
    if (!d.isValid())
        return;
    solicitudes::moverInicio(desde_, hasta_, d);
    emit formularioChanged();
}

void PermisosState::elegirHasta(const QString &dia)
{
    const QDate d = QDate::fromString(dia, Qt::ISODate);
    if (!d.isValid())
        return;
    hasta_ = d;
    emit formularioChanged();
}

QByteArray PermisosState::cuerpo() const
{
    return solicitudes::cuerpoEnOrden({
        {QStringLiteral("tipo"), kTipos.at(tipo_)},
        {QStringLiteral("fechaInicio"), desde()},
        {QStringLiteral("fechaFin"), hasta()},
        {QStringLiteral("motivo"), texto()},
    });
}

QVariantList PermisosState::solicitudesVista() const
{
    QVariantList r;
    for (const QJsonObject &p : lista_) {
        const QString inicio = solicitudes::corto(p.value(QStringLiteral("fechaInicio")));
        const QString fin = solicitudes::corto(p.value(QStringLiteral("fechaFin")));
        QString detalle = Tema::fmtFecha(inicio);
        // A one-day request shows a single date; a longer one reads "05/03/2025 al 07/03/2025".
        if (fin != inicio)
            detalle += QStringLiteral(" al ") + Tema::fmtFecha(fin);
        detalle += QStringLiteral(" · ") + solicitudes::corto(p.value(QStringLiteral("dias")))
            + QStringLiteral(" día(s)\n") + solicitudes::largo(p.value(QStringLiteral("motivo")));
        // The answer's line is left out unless the value passes json::texto(), so a request
        // without one gets no empty "Respuesta".
        if (const QJsonValue respuesta = p.value(QStringLiteral("respuesta")); json::texto(respuesta))
            detalle += QStringLiteral("\nRespuesta: ") + solicitudes::largo(respuesta);
        QVariantMap vista{
            {QStringLiteral("titulo"), etiquetaTipo(solicitudes::corto(p.value(QStringLiteral("tipo"))))},
            {QStringLiteral("detalle"), detalle},
        };
        // Must come before append(), which stores a copy: later changes to `vista` would not reach
        // the list.
        ponerEstado(vista, p);
        r.append(vista);
    }
    return r;
}
