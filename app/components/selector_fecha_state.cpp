/*
 * Holds a date picker's state as plain dates and works out from them the texts and the grid that
 * QML reads. Opening, changing month, picking and key presses all end in enfocar, which keeps the
 * keyboard's day inside the window, takes the month shown from it and emits the one change signal.
 * The window must therefore be stored before enfocar runs.
 */
#include "selector_fecha_state.h"

#include "core/calendario.h"

#include <QLocale>
#include <QVariantMap>

namespace {

const QLocale &espanol()
{
    // Built once and fixed, so the texts stay in Spanish whatever the system's language.
    static const QLocale locale(QLocale::Spanish, QLocale::Mexico);
    return locale;
}

QString textoIso(const QDate &dia)
{
    return dia.isValid() ? dia.toString(Qt::ISODate) : QString();
}

QDate fechaIso(const QString &texto)
{
    return QDate::fromString(texto, Qt::ISODate);
}

QDate primeroDelMes(const QDate &dia)
{
    return QDate(dia.year(), dia.month(), 1);
}

} // namespace

SelectorFechaState::SelectorFechaState(QObject *parent)
    : QObject(parent)
{
    // Until a caller opens it with a real window, today is the only day that can be picked.
    const QDate hoy = QDate::currentDate();
    abrir(hoy, hoy, hoy, hoy);
}

QString SelectorFechaState::desde() const
{
    return textoIso(desde_);
}

QString SelectorFechaState::hasta() const
{
    return textoIso(hasta_);
}

QString SelectorFechaState::elegido() const
{
    return textoIso(elegido_);
}

QString SelectorFechaState::enfocado() const
{
    return textoIso(enfocado_);
}

int SelectorFechaState::celdaEnfocada() const
{
    return calendario::celda(enfocado_);
}

QString SelectorFechaState::titulo() const
{
    const QString nombre = espanol().standaloneMonthName(mes());
    return nombre.left(1).toUpper() + nombre.mid(1) + QStringLiteral(" de ") + QString::number(anio());
}

QString SelectorFechaState::nombreElegido() const
{
    return elegido_.isValid() ? nombreDia(elegido_) : QString();
}

QString SelectorFechaState::nombreDia(const QDate &dia)
{
    return espanol().toString(dia, QStringLiteral("dddd d 'de' MMMM 'de' yyyy"));
}

bool SelectorFechaState::puedeAnterior() const
{
    // mostrado_ is the first of its month, so a window starting any earlier has days in a previous
    // month.
    return desde_ < mostrado_;
}

bool SelectorFechaState::puedeSiguiente() const
{
    // The last day of the month shown: 2025-02-01 becomes 2025-03-01, then 2025-02-28.
    return hasta_ > mostrado_.addMonths(1).addDays(-1);
}

QStringList SelectorFechaState::diasSemana()
{
    return {QStringLiteral("Lu"), QStringLiteral("Ma"), QStringLiteral("Mi"), QStringLiteral("Ju"),
        QStringLiteral("Vi"), QStringLiteral("Sá"), QStringLiteral("Do")};
}

QVariantList SelectorFechaState::celdas() const
{
    QVariantList r;
    r.reserve(calendario::kCeldas);
    for (int i = 0; i < calendario::kCeldas; ++i) {
        const QDate dia = calendario::diaDeCelda(anio(), mes(), i);
        QVariantMap celda{{QStringLiteral("dia"), textoIso(dia)},
            {QStringLiteral("columna"), i % calendario::kColumnas},
            {QStringLiteral("fila"), i / calendario::kColumnas}};
        // A blank cell gets only its empty day and its position; the other keys are absent from
        // its map.
        if (dia.isValid()) {
            celda.insert(QStringLiteral("numero"), QString::number(dia.day()));
            celda.insert(QStringLiteral("nombre"), nombreDia(dia));
            celda.insert(QStringLiteral("seleccionable"), dia >= desde_ && dia <= hasta_);
            celda.insert(QStringLiteral("hoy"), dia == hoy_);
        }
        r.append(celda);
    }
    return r;
}

void SelectorFechaState::abrir(const QString &inicial, const QString &primero, const QString &ultimo)
{
    abrir(fechaIso(inicial), fechaIso(primero), fechaIso(ultimo), QDate::currentDate());
}

void SelectorFechaState::abrir(const QDate &inicial, const QDate &primero, const QDate &ultimo, const QDate &hoy)
{
    desde_ = primero;
    hasta_ = ultimo;
    // Kept as given, even outside the window: only the keyboard's day is clamped.
    elegido_ = inicial;
    hoy_ = hoy;
    // A day picked outside the window (the window moved on) opens on its nearer end.
    enfocar(inicial.isValid() ? inicial : primero);
}

void SelectorFechaState::moverMes(int paso)
{
    const QDate mes = mostrado_.addMonths(paso);
    // From 31 January 2025 one step forward lands on 28 February; a further step gives 28 March,
    // as the 31 is not remembered.
    const int dia = std::min(enfocado_.day(), mes.daysInMonth());
    enfocar(QDate(mes.year(), mes.month(), dia));
}

void SelectorFechaState::elegir(const QString &dia)
{
    const QDate d = fechaIso(dia);
    // A text that is no date, or a day outside the window, changes nothing and emits nothing.
    if (!d.isValid() || d < desde_ || d > hasta_)
        return;
    elegido_ = d;
    enfocar(d);
}

bool SelectorFechaState::tecla(int tecla, int modificadores)
{
    // Arrow keys may carry the keypad flag, so it is let through; any other modifier leaves the
    // key to the caller.
    if (modificadores & ~Qt::KeypadModifier)
        return false;
    switch (tecla) {
    case Qt::Key_Left:
        enfocar(enfocado_.addDays(-1));
        return true;
    case Qt::Key_Right:
        enfocar(enfocado_.addDays(1));
        return true;
    case Qt::Key_Up:
        enfocar(enfocado_.addDays(-7));
        return true;
    case Qt::Key_Down:
        enfocar(enfocado_.addDays(7));
        return true;
    case Qt::Key_PageUp:
        // addMonths shortens the day itself where needed: 31 March 2025 goes to 28 February.
        enfocar(enfocado_.addMonths(-1));
        return true;
    case Qt::Key_PageDown:
        enfocar(enfocado_.addMonths(1));
        return true;
    default:
        return false;
    }
}

void SelectorFechaState::enfocar(const QDate &dia)
{
    enfocado_ = calendario::limitar(dia, desde_, hasta_);
    mostrado_ = primeroDelMes(enfocado_);
    // Emitted even when the day stayed put at an end of the window, since elegir and abrir rely on
    // it to announce their own changes.
    emit cambio();
}
