#pragma once

#include "core/pantalla_carga.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Api;
class Lanzador;

// One row of the weekly schedule: the day's name and what it shows.
struct DiaHorario
{
    QString dia;
    // "Descanso" on a day without work.
    QString texto;
    bool trabaja = false;
    bool operator==(const DiaHorario &) const = default;
};

// "Mi centro y horario": the employer, position and department, the assigned work centre with
// its clocking zone and a way to see it on the map, and the weekly schedule. Read only.
class MiTrabajoPageState : public PantallaCarga
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Vista vista READ vista NOTIFY cambio)
    // Rows with a value, each {icono, etiqueta, valor}: the employer's, then the centre's.
    Q_PROPERTY(QVariantList filasEmpresa READ filasEmpresa NOTIFY cambio)
    Q_PROPERTY(bool hayCentro READ hayCentro NOTIFY cambio)
    Q_PROPERTY(QVariantList filasCentro READ filasCentro NOTIFY cambio)
    Q_PROPERTY(bool hayMapa READ hayMapa NOTIFY cambio)
    Q_PROPERTY(bool hayHorario READ hayHorario NOTIFY cambio)
    Q_PROPERTY(QString horarioNombre READ horarioNombre NOTIFY cambio)
    // Empty when the schedule gives no tolerance.
    Q_PROPERTY(QString tolerancia READ tolerancia NOTIFY cambio)
    // Monday to Sunday, each {dia, texto, trabaja}.
    Q_PROPERTY(QVariantList dias READ diasVista NOTIFY cambio)

public:
    enum class Vista { Cargando, Error, Datos };
    Q_ENUM(Vista)

    // Starts loading at once.
    explicit MiTrabajoPageState(QObject *parent = nullptr);
    MiTrabajoPageState(Api &api, Lanzador &lanzador, QString hostMapas, QObject *parent = nullptr);

    [[nodiscard]] Vista vista() const;
    [[nodiscard]] QVariantList filasEmpresa() const;
    [[nodiscard]] bool hayCentro() const { return centro().has_value(); }
    [[nodiscard]] QVariantList filasCentro() const;
    [[nodiscard]] bool hayMapa() const;
    [[nodiscard]] bool hayHorario() const { return horario().has_value(); }
    [[nodiscard]] QString horarioNombre() const;
    [[nodiscard]] QString tolerancia() const;
    [[nodiscard]] QVariantList diasVista() const;

    // The seven rows, Monday first; a later entry for the same day wins, days outside 0–6 never show.
    static QList<DiaHorario> semana(const QJsonObject &horario);
    // An answer the screen can show: its fields of the types it reads, the zone of a sensible size,
    // each day of the schedule naming its day and times. A broken one is a failed load.
    static bool datosValidos(const QJsonObject &datos);
    // The shortest decimal text that reads back as the same double; a whole number keeps ".0".
    static QString numeroCorto(double valor);
    static QUrl direccionMapa(const QString &host, double latitud, double longitud);

    // Opens the work centre on the web map, in the browser.
    Q_INVOKABLE void verMapa();

private:
    void cargar() override;
    QCoro::Task<> leer();
    [[nodiscard]] std::optional<QJsonObject> centro() const;
    [[nodiscard]] std::optional<QJsonObject> horario() const;

    Lanzador &lanzador_;
    QString hostMapas_;
    std::optional<QJsonObject> datos_;
};
