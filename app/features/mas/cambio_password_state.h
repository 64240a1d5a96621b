#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Api;

// The password-change dialog: three fields, the show-passwords flag, the busy flag and the
// refusal shown in red. It lives as long as one opening of the dialog.
class CambioPasswordState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString actual READ actual WRITE setActual NOTIFY camposChanged)
    Q_PROPERTY(QString nueva READ nueva WRITE setNueva NOTIFY camposChanged)
    Q_PROPERTY(QString repite READ repite WRITE setRepite NOTIFY camposChanged)
    Q_PROPERTY(bool mostrar READ mostrar WRITE setMostrar NOTIFY mostrarChanged)
    Q_PROPERTY(bool ocupado READ ocupado NOTIFY ocupadoChanged)
    // Empty when there is nothing to show.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit CambioPasswordState(QObject *parent = nullptr);
    explicit CambioPasswordState(Api &api, QObject *parent = nullptr);

    [[nodiscard]] QString actual() const { return actual_; }
    [[nodiscard]] QString nueva() const { return nueva_; }
    [[nodiscard]] QString repite() const { return repite_; }
    [[nodiscard]] bool mostrar() const { return mostrar_; }
    [[nodiscard]] bool ocupado() const { return ocupado_; }
    [[nodiscard]] QString error() const { return error_; }
    void setActual(const QString &v);
    void setNueva(const QString &v);
    void setRepite(const QString &v);
    void setMostrar(bool v);

    // Checks that both new passwords match, then asks the service; ignored while busy.
    Q_INVOKABLE void guardar();

signals:
    void camposChanged();
    void mostrarChanged();
    void ocupadoChanged();
    void errorChanged();
    // The service took the new password: the dialog closes with yes.
    void guardado();

private:
    void fijarCampo(QString &campo, const QString &v);
    void fijarOcupado(bool ocupado);
    void fijarError(const QString &error);
    QCoro::Task<> enviar();

    Api &api_;
    QString actual_;
    QString nueva_;
    QString repite_;
    bool mostrar_ = false;
    bool ocupado_ = false;
    QString error_;
};
