#pragma once

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

// What a screen reader gets of the views, in process: the accessibility interfaces that the
// platform's bridge (AT-SPI on Linux) serves, their actions, and the events it passes on.
namespace lector {

// Call before the views are built: the controls expose their roles only once it is on.
inline void activar()
{
    QAccessible::setActive(true);
}

inline QAccessibleInterface *de(QObject *objeto)
{
    return objeto ? QAccessible::queryAccessibleInterface(objeto) : nullptr;
}

inline QString nombre(QObject *objeto)
{
    QAccessibleInterface *i = de(objeto);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<nada>");
}

inline QAccessible::State estado(QObject *objeto)
{
    QAccessibleInterface *i = de(objeto);
    return i ? i->state() : QAccessible::State();
}

// The press action, as a screen reader triggers it; false when the object does not offer it.
inline bool presionar(QObject *objeto)
{
    QAccessibleInterface *i = de(objeto);
    QAccessibleActionInterface *acciones = i ? i->actionInterface() : nullptr;
    if (!acciones || !acciones->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    acciones->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// All the text the reader can get through the text interface.
inline QString texto(QObject *objeto)
{
    QAccessibleInterface *i = de(objeto);
    QAccessibleTextInterface *t = i ? i->textInterface() : nullptr;
    return t ? t->text(0, t->characterCount()) : QStringLiteral("<sin texto>");
}

// The object the reader is told has the focus: the nearest accessible item at or over the
// window's focus item.
inline QObject *foco(QQuickWindow *ventana)
{
    for (QQuickItem *i = ventana ? ventana->activeFocusItem() : nullptr; i; i = i->parentItem())
        if (QAccessibleInterface *a = de(i); a && a->role() != QAccessible::Client)
            return i;
    return nullptr;
}

// Counts the times an item appears (its effective visibility turns true): the bridge tells a
// screen reader each time, and a reader speaks a notification when it appears. (Offscreen there
// is no bridge to pass the events on; the end-to-end test listens to the real ones.)
class Apariciones : public QObject
{
public:
    explicit Apariciones(QQuickItem *item)
        : item_(item)
    {
        if (item)
            connect(item, &QQuickItem::visibleChanged, this, [this] { veces_ += item_ && item_->isVisible(); });
    }
    [[nodiscard]] int veces() const { return veces_; }

private:
    QPointer<QQuickItem> item_;
    int veces_ = 0;
};

} // namespace lector
