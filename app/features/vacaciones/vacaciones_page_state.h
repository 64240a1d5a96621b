#pragma once

#include "features/solicitudes/solicitudes.h"

#include <QDate>
#include <QStringList>

// "Mis vacaciones": the current period and its figures, the vacation request form and the
// worker's vacation requests. A failed first load shows the load-error view; a failed reload
// keeps what is shown.
class VacacionesPageState : public FormularioSolicitud
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Vista vista READ vista NOTIFY cambio)
    // The period card: {primerAnio, textoPrimerAnio, rango, restan, ambar, hechos}.
    Q_PROPERTY(QVariantMap periodo READ periodoVista NOTIFY cambio)
    // The four figures, each {etiqueta, valor, destacado}.
    Q_PROPERTY(QVariantList datos READ datos NOTIFY cambio)
    // The working-days and expiry notes; empty when the summary has nothing for them.
    Q_PROPERTY(QString notaLaborales READ notaLaborales NOTIFY cambio)
    Q_PROPERTY(QString notaVence READ notaVence NOTIFY cambio)
    Q_PROPERTY(QString desde READ desde NOTIFY formularioChanged)
    Q_PROPERTY(QString hasta READ hasta NOTIFY formularioChanged)
    Q_PROPERTY(QString desdeTexto READ desdeTexto NOTIFY formularioChanged)
    Q_PROPERTY(QString hastaTexto READ hastaTexto NOTIFY formularioChanged)

public:
    enum class Vista { Cargando, Error, Contenido };
    Q_ENUM(Vista)

    // The period card as built from the summary at a given moment.
    struct Periodo
    {
        bool primerAnio = false;
        QString textoPrimerAnio;
        // "Del 01/06/2025 al 31/05/2026", or "—" when a date is missing.
        QString rango;
        // The days-left line; empty when the days left are not known.
        QString restan;
        bool ambar = false;
        QStringList hechos;
    };

    // Starts loading at once.
    explicit VacacionesPageState(QObject *parent = nullptr);
    VacacionesPageState(Api &api, Tema &tema, Reloj reloj = {}, QObject *parent = nullptr);

    // A number of days as text: "—" when absent, whole numbers without decimals, others with two.
    [[nodiscard]] static QString n(const QJsonValue &valor);
    [[nodiscard]] static Periodo periodo(const QJsonObject &resumen, const QDateTime &ahora);
    // A summary the screen can show: each field of the type it reads, the days granted known.
    [[nodiscard]] static bool resumenValido(const QJsonObject &resumen);

    [[nodiscard]] Vista vista() const;
    [[nodiscard]] QVariantMap periodoVista() const;
    [[nodiscard]] QVariantList datos() const;
    [[nodiscard]] QString notaLaborales() const;
    [[nodiscard]] QString notaVence() const;
    [[nodiscard]] QString desde() const { return solicitudes::iso(desde_); }
    [[nodiscard]] QString hasta() const { return solicitudes::iso(hasta_); }
    [[nodiscard]] QString desdeTexto() const;
    [[nodiscard]] QString hastaTexto() const;
    [[nodiscard]] QVariantList solicitudesVista() const override;
    [[nodiscard]] QByteArray cuerpo() const override;

    // The pickers' windows: the start from today, the end from the start, both up to 400 days ahead.
    Q_INVOKABLE QString primerDiaDesde() const;
    Q_INVOKABLE QString primerDiaHasta() const { return desde(); }
    Q_INVOKABLE QString ultimoDia() const;
    Q_INVOKABLE void elegirDesde(const QString &dia);
    Q_INVOKABLE void elegirHasta(const QString &dia);

signals:
    void formularioChanged();

protected:
    bool tomar(const QJsonValue &datos) override;
    void falloCarga(const QString &texto) override;

private:
    [[nodiscard]] QJsonValue campo(const QString &clave) const;

    std::optional<QJsonObject> resumen_;
    QDate desde_;
    QDate hasta_;
};
