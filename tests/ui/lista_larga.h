#pragma once

#include "lector.h"
#include "manejo.h"

#include <QAccessible>
#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <functional>

// A list answer of 10,000: what the service of a broken or hostile employer may send.
namespace lista_larga {

inline constexpr int kRecibidos = 10000;
// The cards a list may hold as items at once: a screenful (900 points of cards of 60 and more)
// and a screenful either side, with room to spare, and far fewer than it shows.
inline constexpr int kTarjetasCreadas = 80;

inline QJsonArray de(const std::function<QJsonObject(int)> &elemento)
{
    QJsonArray r;
    for (int i = 0; i < kRecibidos; ++i)
        r.append(elemento(i));
    return r;
}

// The number of the card ("aviso12" with prefijo "aviso") that item is or lies in; -1 for none.
inline int numeroDeTarjeta(QQuickItem *item, const QString &prefijo)
{
    const QRegularExpression nombre(QStringLiteral("^") + prefijo + QStringLiteral("(\\d+)$"));
    for (; item; item = item->parentItem())
        if (const auto m = nombre.match(item->objectName()); m.hasMatch())
            return m.captured(1).toInt();
    return -1;
}

// The cards that exist as items under raiz.
inline int tarjetas(QQuickItem *raiz, const QString &prefijo)
{
    const QRegularExpression nombre(QStringLiteral("^") + prefijo + QStringLiteral("\\d+$"));
    int n = nombre.match(raiz->objectName()).hasMatch() ? 1 : 0;
    for (QQuickItem *hijo : raiz->childItems())
        n += tarjetas(hijo, prefijo);
    return n;
}

// The accessibility tree under the list, as a screen reader walks it.
inline int accesibles(QAccessibleInterface *i)
{
    int n = i ? 1 : 0;
    for (int k = 0; i && k < i->childCount(); ++k)
        n += accesibles(i->child(k));
    return n;
}

// From the control before the list, Tab walks the cards 0 to mostrados - 1 in order, each
// scrolled into sight, with the note (objectName nota) below the last; then Shift+Tab walks them
// back to the first. All along the list holds a bounded number of cards and accessible objects.
inline void recorrer(QQuickWindow *ventana, QQuickItem *lista, QQuickItem *antes, const QString &prefijo, int mostrados,
    const QString &nota, const QString &textoNota)
{
    QVERIFY(lista && antes);
    antes->forceActiveFocus();
    int mayor = 0;
    const auto paso = [&](Qt::Key tecla, int esperado) {
        QTest::keyClick(ventana, tecla);
        QTest::qWait(1); // a frame between keys, as a worker's hands leave
        QCOMPARE(numeroDeTarjeta(ventana->activeFocusItem(), prefijo), esperado);
        QQuickItem *foco = ventana->activeFocusItem();
        const QRectF caja = foco->mapRectToItem(lista, foco->boundingRect());
        QVERIFY2(caja.top() >= -1 && caja.bottom() <= lista->height() + 1 || caja.height() > lista->height(),
            qPrintable(prefijo + QString::number(esperado) + " no se ve"));
        mayor = std::max(mayor, tarjetas(lista, prefijo));
    };
    for (int i = 0; i < mostrados; ++i) {
        paso(Qt::Key_Tab, i);
        if (QTest::currentTestFailed())
            return;
    }
    QQuickItem *abajo = manejo::visible(lista, nota);
    QVERIFY(abajo);
    QCOMPARE(abajo->property("text").toString(), textoNota);
    QVERIFY(abajo->mapRectToItem(lista, abajo->boundingRect()).bottom() <= lista->height() + 1);
    manejo::capturar(ventana, prefijo + QStringLiteral("_lista_larga_fin"));
    QVERIFY2(mayor <= kTarjetasCreadas, qPrintable(QString::number(mayor) + " tarjetas creadas"));
    QVERIFY(accesibles(QAccessible::queryAccessibleInterface(lista)) < 20 * kTarjetasCreadas);
    for (int i = mostrados - 2; i >= 0; --i) {
        paso(Qt::Key_Backtab, i);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(mayor <= kTarjetasCreadas, qPrintable(QString::number(mayor) + " tarjetas creadas"));
}

} // namespace lista_larga
