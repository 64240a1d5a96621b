#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class Api;
class QQmlEngine;
class QJSEngine;

// The optional 4-digit PIN that reopens the app. Only a salted, iterated SHA-256 hash,
// its salt and a counter of consecutive wrong entries are kept, in the API's protected store.
class Pin : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool activo READ activo NOTIFY activoChanged)

public:
    static constexpr int kIntentos = 5;

    explicit Pin(Api &api, QObject *parent = nullptr);

    static Pin &i();
    static Pin *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool activo() const { return activo_; }

    QCoro::Task<> cargar();
    // The one key cargar() reads.
    static QString claveDeCarga();
    QCoro::Task<> establecer(QString pin);
    // -1: right (or no PIN set); n > 0: wrong, n attempts left; 0: the last attempt
    // failed, the PIN is removed and the session ended.
    QCoro::Task<int> verificar(QString pin);
    QCoro::Task<> quitar();

    static QString hash(const QString &pin, const QString &sal);

signals:
    void activoChanged();

private:
    void fijarActivo(bool activo);

    Api &api_;
    bool activo_ = false;
};
