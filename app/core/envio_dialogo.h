#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Api;

// A dialog that sends one request: its busy flag, the refusal shown in red, and the send, which a
// press while busy does not repeat. Each dialog's state lives as long as one opening of it.
class EnvioDialogo : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool ocupado READ ocupado NOTIFY ocupadoChanged)
    // Empty when there is nothing to show.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    [[nodiscard]] bool ocupado() const { return ocupado_; }
    [[nodiscard]] QString error() const { return error_; }

signals:
    void ocupadoChanged();
    void errorChanged();
    // The service took the request: the dialog, still busy, closes now.
    void enviado();

protected:
    EnvioDialogo(Api &api, QObject *parent);

    // Posts the body to the path unless a send is under way; a refusal ends the busy state and
    // shows its text.
    void enviar(QString ruta, QJsonObject cuerpo);
    // Shows a refusal of the dialog's own; cleared first, so the same text is announced again.
    void rechazar(const QString &error);

private:
    QCoro::Task<> esperar(QString ruta, QJsonObject cuerpo);
    void fijarOcupado(bool ocupado);
    void fijarError(const QString &error);

    Api &api_;
    bool ocupado_ = false;
    QString error_;
};
