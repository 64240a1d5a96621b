/*
 * Restacks one QML item right before or after another, and leaves both alone unless they are
 * different items under the same non-null parent.
 */
#include "orden.h"

namespace {

bool hermanos(const QQuickItem *item, const QQuickItem *otro)
{
    return item && otro && item != otro && item->parentItem() && item->parentItem() == otro->parentItem();
}

} // namespace

void Orden::antesDe(QQuickItem *item, QQuickItem *otro)
{
    if (hermanos(item, otro))
        item->stackBefore(otro);
}

void Orden::despuesDe(QQuickItem *item, QQuickItem *otro)
{
    if (hermanos(item, otro))
        item->stackAfter(otro);
}
