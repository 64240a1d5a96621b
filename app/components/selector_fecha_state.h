#pragma once

#include <QDate>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The date picker: the month shown, the days that can be picked (a window of days), the day
// picked and the day the keyboard is on, with their Spanish texts. Days travel as "2025-03-05"
// texts, free of time zones.
class SelectorFechaState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString desde READ desde NOTIFY cambio)
    Q_PROPERTY(QString hasta READ hasta NOTIFY cambio)
    Q_PROPERTY(QString elegido READ elegido NOTIFY cambio)
    // The day the keyboard is on: always a day of the window in the month shown.
    Q_PROPERTY(QString enfocado READ enfocado NOTIFY cambio)
    Q_PROPERTY(int celdaEnfocada READ celdaEnfocada NOTIFY cambio)
    Q_PROPERTY(int anio READ anio NOTIFY cambio)
    // 1 to 12.
    Q_PROPERTY(int mes READ mes NOTIFY cambio)
    // "Diciembre de 2026".
    Q_PROPERTY(QString titulo READ titulo NOTIFY cambio)
    // "martes 1 de diciembre de 2026", or nothing.
    Q_PROPERTY(QString nombreElegido READ nombreElegido NOTIFY cambio)
    Q_PROPERTY(bool puedeAnterior READ puedeAnterior NOTIFY cambio)
    Q_PROPERTY(bool puedeSiguiente READ puedeSiguiente NOTIFY cambio)
    // The grid's cells, row by row: {dia, numero, nombre, columna, fila, seleccionable, hoy};
    // a blank cell has an empty `dia`.
    Q_PROPERTY(QVariantList celdas READ celdas NOTIFY cambio)
    // "Lu" to "Do", over the columns.
    Q_PROPERTY(QStringList diasSemana READ diasSemana CONSTANT)

public:
    explicit SelectorFechaState(QObject *parent = nullptr);

    [[nodiscard]] QString desde() const;
    [[nodiscard]] QString hasta() const;
    [[nodiscard]] QString elegido() const;
    [[nodiscard]] QString enfocado() const;
    [[nodiscard]] int celdaEnfocada() const;
    [[nodiscard]] int anio() const { return mostrado_.year(); }
    [[nodiscard]] int mes() const { return mostrado_.month(); }
    [[nodiscard]] QString titulo() const;
    [[nodiscard]] QString nombreElegido() const;
    [[nodiscard]] bool puedeAnterior() const;
    [[nodiscard]] bool puedeSiguiente() const;
    [[nodiscard]] QVariantList celdas() const;
    [[nodiscard]] static QStringList diasSemana();
    // "martes 1 de diciembre de 2026".
    [[nodiscard]] static QString nombreDia(const QDate &dia);

    // Opens on `inicial` (the keyboard on it, or on the window's nearer end) with the window
    // [primero, ultimo]; `hoy` is marked when shown.
    Q_INVOKABLE void abrir(const QString &inicial, const QString &primero, const QString &ultimo);
    void abrir(const QDate &inicial, const QDate &primero, const QDate &ultimo, const QDate &hoy);
    // The month before or after; the keyboard keeps its day of the month where it can.
    Q_INVOKABLE void moverMes(int paso);
    // A day of the window, tapped or pressed.
    Q_INVOKABLE void elegir(const QString &dia);
    // The arrows move the keyboard by a day (left, right) or a week (up, down), Page Up and Page
    // Down by a month, never out of the window; the month shown follows. True when the key is
    // one of these.
    Q_INVOKABLE bool tecla(int tecla, int modificadores);

signals:
    void cambio();

private:
    void enfocar(const QDate &dia);

    QDate desde_;
    QDate hasta_;
    QDate elegido_;
    QDate enfocado_;
    QDate hoy_;
    // The first day of the month shown.
    QDate mostrado_;
};
