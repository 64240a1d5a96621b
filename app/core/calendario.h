#pragma once

#include <QDate>

// The month grid of the date picker: weeks from Monday to Sunday, each day in its weekday's
// column, and six rows, as many as a month can span (31 days from a Saturday or a Sunday).
// Cells are counted row by row from 0, the leading blanks first.
namespace calendario {

inline constexpr int kColumnas = 7;
inline constexpr int kFilas = 6;
inline constexpr int kCeldas = kColumnas * kFilas;

// The column of a day's weekday: 0 for Monday to 6 for Sunday.
[[nodiscard]] int columna(const QDate &dia);
// The blank cells before the first day of a month (1 to 12): that day's column.
[[nodiscard]] int blancos(int anio, int mes);
// The cell of a day in its month's grid.
[[nodiscard]] int celda(const QDate &dia);
// The day in a cell of a month's grid; an invalid date for a blank cell.
[[nodiscard]] QDate diaDeCelda(int anio, int mes, int celda);
// The day itself when it lies in [desde, hasta], else the nearer end.
[[nodiscard]] QDate limitar(const QDate &dia, const QDate &desde, const QDate &hasta);

} // namespace calendario
