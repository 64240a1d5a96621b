#pragma once

#include "core/perfil.h"

#include <QColor>
#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Api;
class Lanzador;
class RelojServicio;
class QJsonValue;

// One counter of the requests summary, as it shows: the figure, its colour, and the note under
// the label with the colour of its dot (transparent while loading or unavailable).
struct Contador
{
    Q_GADGET
    Q_PROPERTY(QString cifra MEMBER cifra CONSTANT)
    Q_PROPERTY(QColor colorCifra MEMBER colorCifra CONSTANT)
    Q_PROPERTY(QString nota MEMBER nota CONSTANT)
    Q_PROPERTY(QColor colorPunto MEMBER colorPunto CONSTANT)
    QML_VALUE_TYPE(contador)

public:
    QString cifra;
    QColor colorCifra;
    QString nota;
    QColor colorPunto;
    bool operator==(const Contador &) const = default;
};

// The company's contact for the support sheet, cleaned for dialling and writing.
struct Contacto
{
    // Only the digits and "+".
    QString telefono;
    // Trimmed.
    QString correo;

    static Contacto de(const QJsonValue &contactoEmpresa);
    [[nodiscard]] QUrl llamada() const;
    [[nodiscard]] QUrl chat(const QString &hostChat) const;
    [[nodiscard]] QUrl mensajeCorreo() const;
};

// The dashboard: the worker's greeting, the pending-requests counters and the latest notice,
// from six requests made one after the other, and the company's support contacts.
class InicioPageState : public PantallaPerfil
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Vista vista READ vista NOTIFY cambio)
    // Why the dashboard shown may be old (its reload failed), or "".
    Q_PROPERTY(QString lineaDesactualizada READ lineaDesactualizada NOTIFY cambio)
    Q_PROPERTY(bool contando READ contando NOTIFY cambio)
    Q_PROPERTY(Contador vacaciones READ vacaciones NOTIFY cambio)
    Q_PROPERTY(Contador permisos READ permisos NOTIFY cambio)
    Q_PROPERTY(Contador correcciones READ correcciones NOTIFY cambio)
    // The counters' "Reintentar": the counting is over and a count is missing.
    Q_PROPERTY(bool reintentarContadores READ reintentarContadores NOTIFY cambio)
    Q_PROPERTY(bool hayAviso READ hayAviso NOTIFY cambio)
    Q_PROPERTY(bool avisoEsEvento READ avisoEsEvento NOTIFY cambio)
    Q_PROPERTY(QString avisoTitulo READ avisoTitulo NOTIFY cambio)
    Q_PROPERTY(QString avisoCuerpo READ avisoCuerpo NOTIFY cambio)
    // The support sheet.
    Q_PROPERTY(QString soporteTexto READ soporteTexto NOTIFY cambio)
    Q_PROPERTY(QString telefono READ telefono NOTIFY cambio)
    Q_PROPERTY(QString correo READ correo NOTIFY cambio)

public:
    enum class Vista { Cargando, Error, Panel };
    Q_ENUM(Vista)

    static constexpr int kLadoFoto = 160;

    // Starts loading at once, and loads again whenever the service's clock says today went stale.
    explicit InicioPageState(QObject *parent = nullptr);
    InicioPageState(Api &api, Lanzador &lanzador, QString hostChat, RelojServicio &reloj, QObject *parent = nullptr);

    [[nodiscard]] Vista vista() const;
    [[nodiscard]] QString lineaDesactualizada() const;
    [[nodiscard]] bool contando() const { return contando_; }
    [[nodiscard]] Contador vacaciones() const { return contador(vacaciones_, contando_); }
    [[nodiscard]] Contador permisos() const { return contador(permisos_, contando_); }
    [[nodiscard]] Contador correcciones() const { return contador(correcciones_, contando_); }
    [[nodiscard]] bool reintentarContadores() const;
    [[nodiscard]] bool hayAviso() const { return aviso_.has_value(); }
    [[nodiscard]] bool avisoEsEvento() const;
    [[nodiscard]] QString avisoTitulo() const;
    [[nodiscard]] QString avisoCuerpo() const;
    [[nodiscard]] QString soporteTexto() const;
    [[nodiscard]] QString telefono() const { return contacto().telefono; }
    [[nodiscard]] QString correo() const { return contacto().correo; }

    static Contador contador(std::optional<int> cuenta, bool contando);
    // The requests of a list whose "estado" is "solicitada"; nothing when it is not a list.
    static std::optional<int> pendientes(const QJsonValue &lista);

    // The whole load; pull-to-refresh and the counters' "Reintentar" run it without clearing anything.
    Q_INVOKABLE void cargar() override;
    // The support sheet's buttons.
    Q_INVOKABLE void llamar();
    Q_INVOKABLE void escribirChat();
    Q_INVOKABLE void escribirCorreo();

private:
    QCoro::Task<> cargarTodo();
    void perfilTomado() override;
    [[nodiscard]] Contacto contacto() const;

    Lanzador &lanzador_;
    QString hostChat_;
    std::optional<int> vacaciones_;
    std::optional<int> permisos_;
    std::optional<int> correcciones_;
    bool contando_ = true;
    std::optional<QJsonObject> aviso_;
};
