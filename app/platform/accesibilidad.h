#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// What a screen reader must get that Qt Quick 6.4 does not give it:
// - a text field whose text is masked hands its clear text to the accessibility interface;
//   here every text field shows the reader what is on screen, the mask of a hidden password,
//   and is named by its property `nombreAccesible` when it has one (Qt Quick blanks the
//   Accessible name of a field while it masks its text);
// - no item can say that it is busy; an IndicadorOcupado says so while it is visible, under
//   the role and name its Accessible properties give (the busy label, "Entrando…");
// - no control says that it is disabled; the app's buttons (Boton) say so, as a day outside the
//   date picker's window or a month arrow at its end;
// - a text (a Label) keeps no role of its own; the app's headings (Texto with `encabezado`) do.
// The interfaces are installed with the application, before any view is built.

class IndicadorOcupado : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit IndicadorOcupado(QQuickItem *parent = nullptr);
};

namespace accesibilidad {

// The text a reader may hear of a field: what the screen shows, the mask when it is masked.
[[nodiscard]] QString textoVisible(const QQuickItem *campo);

} // namespace accesibilidad
