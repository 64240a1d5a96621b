/*
 * Converts between days and cells of the month grid, both ways from the column of the month's
 * first day.
 */
#include "calendario.h"

#include <algorithm>

namespace calendario {

int columna(const QDate &dia)
{
    return dia.dayOfWeek() - 1;
}

int blancos(int anio, int mes)
{
    return columna(QDate(anio, mes, 1));
}

int celda(const QDate &dia)
{
    // 15 March 2024: the 1st is a Friday, so 4 blanks + 15 - 1 = cell 18.
    return blancos(dia.year(), dia.month()) + dia.day() - 1;
}

QDate diaDeCelda(int anio, int mes, int celda)
{
    const QDate primero(anio, mes, 1);
    const int dia = celda - blancos(anio, mes) + 1;
    // With 4 blanks, cell 3 gives day 0, hence an invalid date.
    return dia >= 1 && dia <= primero.daysInMonth() ? QDate(anio, mes, dia) : QDate();
}

QDate limitar(const QDate &dia, const QDate &desde, const QDate &hasta)
{
    // std::clamp is undefined when its bounds are reversed; with the max, a reversed range yields
    // desde.
    return std::clamp(dia, desde, std::max(desde, hasta));
}

} // namespace calendario
