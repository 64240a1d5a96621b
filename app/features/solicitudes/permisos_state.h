#pragma once

#include "solicitudes.h"

#include <QDate>
#include <QStringList>

// The leave tab: a leave or sick-leave request (kind, first and last day, reason) and the
// worker's leave requests with their answers.
class PermisosState : public ListaSolicitudes
{
    Q_OBJECT
    QML_ELEMENT
    // The labels of the kinds, in the order of the drop-down.
    Q_PROPERTY(QStringList tipos READ tipos CONSTANT)
    Q_PROPERTY(int tipo READ tipo WRITE elegirTipo NOTIFY formularioChanged)
    Q_PROPERTY(QString desde READ desde NOTIFY formularioChanged)
    Q_PROPERTY(QString hasta READ hasta NOTIFY formularioChanged)
    // "Desde 05/03/2025", "Hasta 07/03/2025".
    Q_PROPERTY(QString desdeTexto READ desdeTexto NOTIFY formularioChanged)
    Q_PROPERTY(QString hastaTexto READ hastaTexto NOTIFY formularioChanged)

public:
    // The kinds as sent and received, in the drop-down's order.
    static const QStringList kTipos;

    // Starts loading at once.
    explicit PermisosState(QObject *parent = nullptr);
    PermisosState(Api &api, Tema &tema, Reloj reloj = {}, QObject *parent = nullptr);

    [[nodiscard]] static QStringList tipos();
    // The label of a kind; a value outside the table as it came.
    [[nodiscard]] static QString etiquetaTipo(const QString &tipo);
    [[nodiscard]] int tipo() const { return tipo_; }
    void elegirTipo(int tipo);
    [[nodiscard]] QString desde() const { return solicitudes::iso(desde_); }
    [[nodiscard]] QString hasta() const { return solicitudes::iso(hasta_); }
    [[nodiscard]] QString desdeTexto() const;
    [[nodiscard]] QString hastaTexto() const;
    [[nodiscard]] QVariantList solicitudesVista() const override;
    [[nodiscard]] QByteArray cuerpo() const override;

    // The picker's window, the same for both dates: 30 days back to 365 ahead of now.
    Q_INVOKABLE QString primerDia() const;
    Q_INVOKABLE QString ultimoDia() const;
    // A picked day ("2025-03-05"). The start carries the end along; the end is taken as picked.
    Q_INVOKABLE void elegirDesde(const QString &dia);
    Q_INVOKABLE void elegirHasta(const QString &dia);

signals:
    void formularioChanged();

private:
    int tipo_ = 0;
    QDate desde_;
    QDate hasta_;
};
