// The attendance rules of each demo company and shift, and the workday they make of the clock.
#include "asistencia.h"

#include <QTime>

namespace {

constexpr int kMinutosDelDia = 24 * 60;

int minutos(const QTime &t)
{
    return t.isValid() ? t.hour() * 60 + t.minute() : 0;
}

int minutos(const QString &hora)
{
    return minutos(QTime::fromString(hora, QStringLiteral("HH:mm")));
}

// Where a workday begins, in minutes after midnight: at midnight, or on a night shift in the
// middle of its time off, as far from one shift's end as from the next one's start.
int corte(const ReglasEmpresa &r)
{
    return esNocturno(r) ? (minutos(r.salida) + minutos(r.entrada)) / 2 : 0;
}

} // namespace

ReglasEmpresa reglasDe(const QString &empresa)
{
    // Bajío: location optional, nothing else. Sierra: no location, the meal break before the
    // exit, Saturdays too. Norte: the QR of the clock device, and the location required.
    ReglasEmpresa r;
    if (empresa == QStringLiteral("demo-sierra"))
        r = {.ubicacionModo = QStringLiteral("no"),
            .comidaObligatoria = true,
            .entrada = QStringLiteral("07:00"),
            .salida = QStringLiteral("15:00"),
            .dias = QStringLiteral("123456"),
            .latitud = 20.9437,
            .longitud = -101.4270,
            .radioM = 300,
            .comidaMin = 30};
    else if (empresa == QStringLiteral("demo-norte"))
        r = {.ubicacionModo = QStringLiteral("obligatoria"),
            .requiereQr = true,
            .entrada = QStringLiteral("08:00"),
            .salida = QStringLiteral("17:00"),
            .dias = QStringLiteral("12345"),
            .toleranciaMin = 5,
            .latitud = 25.7817,
            .longitud = -100.1880,
            .radioM = 200};
    else
        r = {.ubicacionModo = QStringLiteral("opcional"),
            .entrada = QStringLiteral("09:00"),
            .salida = QStringLiteral("18:00"),
            .dias = QStringLiteral("12345"),
            .latitud = 21.1250,
            .longitud = -101.6860,
            .radioM = 150,
            .comidaMin = 60};
    r.nombre = QStringLiteral("Jornada de ") + r.entrada + QStringLiteral(" a ") + r.salida;
    return r;
}

ReglasEmpresa reglasDelTrabajador(BaseDatos &db, std::int64_t trabajador)
{
    auto t = db.consulta("SELECT empresa_id, turno FROM trabajadores WHERE id = ?", trabajador);
    t.paso();
    ReglasEmpresa r = reglasDe(QString::fromStdString(t.texto(0)));
    if (t.texto(1) == "nocturno") {
        r.entrada = QStringLiteral("22:00");
        r.salida = QStringLiteral("06:00");
        r.dias = QStringLiteral("12345");
        r.toleranciaMin = 10;
        r.nombre = QStringLiteral("Nocturno");
        r.comidaMin = 30;
    }
    return r;
}

bool esNocturno(const ReglasEmpresa &r)
{
    return !r.entrada.isEmpty() && minutos(r.salida) < minutos(r.entrada);
}

QDate diaLaboral(const ReglasEmpresa &r, const QDateTime &momento)
{
    return minutos(momento.time()) < corte(r) ? momento.date().addDays(-1) : momento.date();
}

int minutoDelDia(const ReglasEmpresa &r, const QString &hora)
{
    const int m = minutos(hora);
    return m < corte(r) ? m + kMinutosDelDia : m;
}

int minutoDelDia(const ReglasEmpresa &r, const QDateTime &momento)
{
    return minutoDelDia(r, momento.time().toString(QStringLiteral("HH:mm")));
}
