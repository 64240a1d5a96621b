#pragma once

#include "core/peticion.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Api;

// The sign-in screen: password sign-in, sign-in with an e-mailed code, the choice among
// several employers, the creation of a password, and the employer's branding.
class LoginPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Paso paso READ paso NOTIFY pasoChanged)
    // One e-mail field for every step: the typed address survives each change of step.
    Q_PROPERTY(QString correo READ correo WRITE setCorreo NOTIFY camposChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY camposChanged)
    Q_PROPERTY(QString codigo READ codigo WRITE setCodigo NOTIFY camposChanged)
    Q_PROPERTY(QString nuevaPassword READ nuevaPassword WRITE setNuevaPassword NOTIFY camposChanged)
    Q_PROPERTY(QString repitePassword READ repitePassword WRITE setRepitePassword NOTIFY camposChanged)
    Q_PROPERTY(bool ocupado READ ocupado NOTIFY ocupadoChanged)
    Q_PROPERTY(bool verPassword READ verPassword NOTIFY verChanged)
    // What the eye button of the password does now, its name for screen readers.
    Q_PROPERTY(QString ayudaVerPassword READ ayudaVerPassword NOTIFY verChanged)
    // Shared by both fields of the password creation: they show or hide together.
    Q_PROPERTY(bool verNueva READ verNueva NOTIFY verChanged)
    Q_PROPERTY(QString ayudaVerNueva READ ayudaVerNueva NOTIFY verChanged)
    // The two eye buttons of the new password toggle the same flag; a reader tells them apart.
    Q_PROPERTY(QString nombreOjoNueva READ nombreOjoNueva NOTIFY verChanged)
    Q_PROPERTY(QString nombreOjoRepite READ nombreOjoRepite NOTIFY verChanged)
    Q_PROPERTY(bool hayMensaje READ hayMensaje NOTIFY mensajeChanged)
    Q_PROPERTY(QString mensaje READ mensajeTexto NOTIFY mensajeChanged)
    Q_PROPERTY(bool mensajeError READ mensajeError NOTIFY mensajeChanged)
    // The brand card shows only when the employer's name is known.
    Q_PROPERTY(bool hayMarca READ hayMarca NOTIFY marcaChanged)
    Q_PROPERTY(QString marcaNombre READ marcaNombre NOTIFY marcaChanged)
    // The logo re-encoded as a PNG data URL from bytes that decoded as an image; empty otherwise.
    Q_PROPERTY(QUrl marcaLogo READ marcaLogo NOTIFY marcaChanged)

public:
    enum class Paso { Password, Correo, Codigo, NuevaPass };
    Q_ENUM(Paso)

    // Side of the box the logo is decoded into: twice the 56 pixels it is shown at.
    static constexpr int kLadoLogo = 112;

    explicit LoginPageState(QObject *parent = nullptr);
    // Starts loading the branding at once.
    explicit LoginPageState(Api &api, QObject *parent = nullptr);

    [[nodiscard]] Paso paso() const { return paso_; }
    [[nodiscard]] QString correo() const { return correo_; }
    [[nodiscard]] QString password() const { return password_; }
    [[nodiscard]] QString codigo() const { return codigo_; }
    [[nodiscard]] QString nuevaPassword() const { return nuevaPassword_; }
    [[nodiscard]] QString repitePassword() const { return repitePassword_; }
    void setCorreo(const QString &v);
    void setPassword(const QString &v);
    void setCodigo(const QString &v);
    void setNuevaPassword(const QString &v);
    void setRepitePassword(const QString &v);

    [[nodiscard]] bool ocupado() const { return ocupado_; }
    [[nodiscard]] bool verPassword() const { return verPassword_; }
    [[nodiscard]] bool verNueva() const { return verNueva_; }
    [[nodiscard]] QString ayudaVerPassword() const;
    [[nodiscard]] QString ayudaVerNueva() const;
    [[nodiscard]] QString nombreOjoNueva() const;
    [[nodiscard]] QString nombreOjoRepite() const;
    [[nodiscard]] bool hayMensaje() const { return mensaje_.has_value(); }
    [[nodiscard]] QString mensajeTexto() const { return mensaje_.value_or(QString()); }
    [[nodiscard]] bool mensajeError() const { return mensajeError_; }
    [[nodiscard]] bool hayMarca() const { return marcaNombre_.has_value(); }
    [[nodiscard]] QString marcaNombre() const { return marcaNombre_.value_or(QString()); }
    [[nodiscard]] QUrl marcaLogo() const { return marcaLogo_; }

    // Request values as the service expects them.
    [[nodiscard]] QString correoPreparado() const;
    [[nodiscard]] QString codigoPreparado() const;

    // The actions of the card. All but the password sign-in are ignored while busy: Enter in
    // the password field may start a second sign-in alongside the one that runs.
    Q_INVOKABLE void entrarConPassword();
    Q_INVOKABLE void pedirCodigo();
    Q_INVOKABLE void verificarCodigo();
    Q_INVOKABLE void guardarPassword();
    Q_INVOKABLE void ahoraNo();
    Q_INVOKABLE void primeraVez();
    Q_INVOKABLE void yaTengoPassword();
    Q_INVOKABLE void usarOtroCorreo();
    Q_INVOKABLE void alternarVerPassword();
    Q_INVOKABLE void alternarVerNueva();

    // Answers of the employer-choice dialog; only the first answer to an open dialog counts.
    Q_INVOKABLE void elegirOpcion(int indice);
    Q_INVOKABLE void descartarEleccion();

    void mensaje(const QString &texto, bool error = false);
    // A message of the gate's, in the message line: why the sign-in screen shows.
    Q_INVOKABLE void avisar(const QString &texto) { mensaje(texto, true); }
    Q_INVOKABLE void confirmar(const QString &texto) { mensaje(texto); }

signals:
    void pasoChanged();
    void camposChanged();
    void ocupadoChanged();
    void verChanged();
    void mensajeChanged();
    void marcaChanged();
    // Sign-in done: the gate shows the home shell.
    void entrar();
    // Asks the view to show the employer choice with these labels, in order.
    void pedirEmpresa(const QStringList &empresas);
    // The answer to the open choice: an option's index, or -1 when dismissed.
    void eleccionHecha(int indice);

private:
    void fijarCampo(QString &campo, const QString &v);
    using Accion = QCoro::Task<> (LoginPageState::*)();

    void ejecutar(Accion accion);
    void fijarPaso(Paso paso);
    void fijarOcupado(bool ocupado);
    void limpiarMensaje();
    void cargarMarca();
    QCoro::Task<> leerMarca(QString ruta);
    void fijarMarca(const QJsonObject &data);

    QCoro::Task<> accionEntrarConPassword();
    QCoro::Task<> accionPedirCodigo();
    QCoro::Task<> accionVerificarCodigo();
    QCoro::Task<> accionGuardarPassword();
    // Posts a request of the card: its answer, or nothing when it failed (the message line says
    // why) or the screen went away.
    QCoro::Task<std::optional<QJsonObject>> enviar(QString ruta, QJsonObject cuerpo);
    QCoro::Task<std::optional<QJsonObject>> aceptada(QCoro::Task<std::optional<Respuesta>> peticion);
    // Handles a sign-in answer (employer choice, repeated request, session); false when the
    // worker dismissed the choice, a failure was shown or the screen went away.
    QCoro::Task<bool> manejarEntrada(QString ruta, QJsonObject respuesta);
    [[nodiscard]] QJsonObject cuerpoEntrada(const QString &ruta) const;
    // The chosen "empleadoId" as text, or nothing when dismissed, broken (shown) or the screen
    // went away.
    QCoro::Task<std::optional<QString>> elegirEmpresa(QJsonValue opciones);

    Api &api_;
    Paso paso_ = Paso::Password;
    QString correo_;
    QString password_;
    QString codigo_;
    QString nuevaPassword_;
    QString repitePassword_;
    bool ocupado_ = false;
    bool verPassword_ = false;
    bool verNueva_ = false;
    std::optional<QString> mensaje_;
    bool mensajeError_ = false;
    std::optional<QString> marcaNombre_;
    QUrl marcaLogo_;
    bool eleccionAbierta_ = false;
};
