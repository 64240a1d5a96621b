/*
 * Turns the Windows text size percentage into a factor, 1.0 elsewhere, and separately limits a
 * given factor to the drawing range.
 */
#include "text_scale.h"

#include <QtGlobal>

#include <algorithm>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace text_scale {

double plataforma()
{
#ifdef Q_OS_WIN
    // Accessibility › Text size, stored as a percentage; absent means 100.
    const QSettings accesibilidad(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Accessibility"),
                                  QSettings::NativeFormat);
    return accesibilidad.value(QStringLiteral("TextScaleFactor"), 100).toDouble() / 100.0;
#else
    return 1.0;
#endif
}

double acotada(double plataforma)
{
    // A setting of 225 gives 2.25 and comes out as 1.15.
    return std::clamp(plataforma, 0.9, 1.15);
}

} // namespace text_scale
