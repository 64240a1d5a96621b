#pragma once

#include "core/envio_dialogo.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The password-change dialog: three fields and the show-passwords flag, beside the send's busy
// flag and refusal.
class CambioPasswordState : public EnvioDialogo
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString actual READ actual WRITE setActual NOTIFY camposChanged)
    Q_PROPERTY(QString nueva READ nueva WRITE setNueva NOTIFY camposChanged)
    Q_PROPERTY(QString repite READ repite WRITE setRepite NOTIFY camposChanged)
    Q_PROPERTY(bool mostrar READ mostrar WRITE setMostrar NOTIFY mostrarChanged)

public:
    explicit CambioPasswordState(QObject *parent = nullptr);
    explicit CambioPasswordState(Api &api, QObject *parent = nullptr);

    [[nodiscard]] QString actual() const { return actual_; }
    [[nodiscard]] QString nueva() const { return nueva_; }
    [[nodiscard]] QString repite() const { return repite_; }
    [[nodiscard]] bool mostrar() const { return mostrar_; }
    void setActual(const QString &v);
    void setNueva(const QString &v);
    void setRepite(const QString &v);
    void setMostrar(bool v);

    // Checks that both new passwords match, then asks the service; ignored while busy.
    Q_INVOKABLE void guardar();

signals:
    void camposChanged();
    void mostrarChanged();
    // The service took the new password: the dialog closes with yes.
    void guardado();

private:
    void fijarCampo(QString &campo, const QString &v);

    QString actual_;
    QString nueva_;
    QString repite_;
    bool mostrar_ = false;
};
