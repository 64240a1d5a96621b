#pragma once

#include "core/tema.h"
#include "esperar.h"
#include "revision.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

// Driving a real view as the worker does: clicks and keys on the window, by objectName.
namespace manejo {

// The first visible item with this objectName in the visual tree under raiz; items of closed
// Loader steps and hidden keys do not count. Popups live in the window's overlay, which is
// under the window's content item.
inline QQuickItem *visible(QQuickItem *raiz, const QString &nombre)
{
    if (!raiz || !raiz->isVisible())
        return nullptr;
    if (raiz->objectName() == nombre)
        return raiz;
    for (QQuickItem *hijo : raiz->childItems())
        if (QQuickItem *item = visible(hijo, nombre))
            return item;
    return nullptr;
}

inline QQuickItem *visible(QQuickWindow *ventana, const QString &nombre)
{
    return ventana ? visible(ventana->contentItem(), nombre) : nullptr;
}

// The visible item once it is laid out wider than minAncho (a tap before that lands elsewhere)
// and `listo` holds for it; null when that does not happen within ms.
inline QQuickItem *dispuesto(QQuickWindow *ventana, const QString &nombre, qreal minAncho = 100,
    const std::function<bool(QQuickItem *)> &listo = {}, int ms = 5000)
{
    QQuickItem *item = nullptr;
    const bool a_tiempo = QTest::qWaitFor(
        [&] {
            item = visible(ventana, nombre);
            return item && item->width() > minAncho && (!listo || listo(item));
        },
        ms);
    return a_tiempo ? item : nullptr;
}

// A left click in the middle of the item, as the worker makes it.
inline bool pulsar(QQuickWindow *ventana, QQuickItem *item)
{
    if (!item || !item->isVisible())
        return false;
    const QPoint centro = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(ventana, Qt::LeftButton, Qt::NoModifier, centro);
    return true;
}

// Types Latin-1 text into whatever has the focus.
inline void teclear(QQuickWindow *ventana, const QString &texto)
{
    for (const QChar c : texto)
        QTest::keyClick(ventana, c.toLatin1());
}

// Focuses a text field and types into it, key by key.
inline bool escribir(QQuickWindow *ventana, QQuickItem *campo, const QString &texto)
{
    if (!campo)
        return false;
    campo->forceActiveFocus();
    teclear(ventana, texto);
    return true;
}

// Saves the window as <nombre>_claro.png and <nombre>_oscuro.png for review, switching the
// theme and back; the theme eases over 200 ms, so each shot waits for it. A notice on screen
// must be the one the test names (none unless named): a capture never shows a stray one.
inline void capturar(QQuickWindow *ventana, const QString &nombre, const QString &aviso = {})
{
    revision::avisoEsperado(aviso);
    const auto foto = [&](const QString &modo) {
        QTest::qWait(300);
        ventana->grabWindow().save(QStringLiteral(CAPTURAS "/") + nombre + u'_' + modo + QStringLiteral(".png"));
    };
    foto(Tema::i().oscuro() ? QStringLiteral("oscuro") : QStringLiteral("claro"));
    esperar(Tema::i().alternar());
    foto(Tema::i().oscuro() ? QStringLiteral("oscuro") : QStringLiteral("claro"));
    esperar(Tema::i().alternar());
    QTest::qWait(300);
}

} // namespace manejo
