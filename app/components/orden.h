#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Moves an item among its siblings: their order is the order Tab and a screen reader walk, and
// QML itself can only append a child.
class Orden : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Nothing when the two are not siblings.
    Q_INVOKABLE void antesDe(QQuickItem *item, QQuickItem *otro);
    Q_INVOKABLE void despuesDe(QQuickItem *item, QQuickItem *otro);
};
