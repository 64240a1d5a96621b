#pragma once

#include "features/solicitudes/solicitudes.h"

#include <QDate>

// The corrections tab: asking the employer to correct a forgotten or wrong clock entry or exit
// (kind, day, time, reason), and the worker's correction requests with their answers.
class CorreccionesState : public ListaSolicitudes
{
    Q_OBJECT
    QML_ELEMENT
    // 0 the entry ("entrada"), 1 the exit ("salida").
    Q_PROPERTY(int tipo READ tipo WRITE elegirTipo NOTIFY formularioChanged)
    Q_PROPERTY(QString dia READ dia NOTIFY formularioChanged)
    // The day as "05/03/2025".
    Q_PROPERTY(QString diaTexto READ diaTexto NOTIFY formularioChanged)
    Q_PROPERTY(int hora READ hora NOTIFY formularioChanged)
    Q_PROPERTY(int minuto READ minuto NOTIFY formularioChanged)
    // "09:00".
    Q_PROPERTY(QString horaTexto READ horaTexto NOTIFY formularioChanged)

public:
    // Starts loading at once.
    explicit CorreccionesState(QObject *parent = nullptr);
    CorreccionesState(Api &api, Tema &tema, Reloj reloj = {}, QObject *parent = nullptr);

    // A time of the 24-hour clock as "HH:MM".
    [[nodiscard]] static QString textoHora(int hora, int minuto);

    [[nodiscard]] int tipo() const { return tipo_; }
    void elegirTipo(int tipo);
    [[nodiscard]] QString dia() const { return solicitudes::iso(dia_); }
    [[nodiscard]] QString diaTexto() const;
    [[nodiscard]] int hora() const { return hora_; }
    [[nodiscard]] int minuto() const { return minuto_; }
    [[nodiscard]] QString horaTexto() const { return textoHora(hora_, minuto_); }
    [[nodiscard]] QVariantList solicitudesVista() const override;
    [[nodiscard]] QByteArray cuerpo() const override;

    // The day picker's window: 30 days back to today, never a future day.
    Q_INVOKABLE QString primerDia() const;
    Q_INVOKABLE QString ultimoDia() const;
    Q_INVOKABLE void elegirDia(const QString &dia);
    // Any time of the day, also a later one than now.
    Q_INVOKABLE void elegirHora(int hora, int minuto);

signals:
    void formularioChanged();

private:
    int tipo_ = 0;
    QDate dia_;
    int hora_ = 9;
    int minuto_ = 0;
};
