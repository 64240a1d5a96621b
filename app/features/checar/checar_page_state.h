#pragma once

#include "jornada.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

class Api;
class RelojServicio;
class Tema;
class Ubicacion;
struct Posicion;

// The attendance tab: today's record and the recent history as the service sees them, a clock
// that follows the service's time, and the clock, meal-break and agreement actions under the
// employer's location and QR rules.
class ChecarPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Vista vista READ vista NOTIFY cambio)
    Q_PROPERTY(QString error READ error NOTIFY cambio)
    Q_PROPERTY(bool ocupado READ ocupado NOTIFY cambio)
    // Whether the action buttons take a press: a day is shown as the service holds it, and nothing runs.
    Q_PROPERTY(bool accionesActivas READ accionesActivas NOTIFY cambio)
    // Why the day shown may not be the service's (a reload failed), or "".
    Q_PROPERTY(QString lineaDesactualizada READ lineaDesactualizada NOTIFY cambio)
    Q_PROPERTY(bool acuerdoMarcado READ acuerdoMarcado WRITE setAcuerdoMarcado NOTIFY cambio)
    // The clock's text; the only property that changes every second.
    Q_PROPERTY(QString hora READ hora NOTIFY horaCambio)
    Q_PROPERTY(QString acuerdoTexto READ acuerdoTexto NOTIFY cambio)
    Q_PROPERTY(bool conEstado READ conEstado NOTIFY cambio)
    Q_PROPERTY(QString estadoEtiqueta READ estadoEtiqueta NOTIFY cambio)
    Q_PROPERTY(QColor estadoColor READ estadoColor NOTIFY cambio)
    Q_PROPERTY(QString lineaHorario READ lineaHorario NOTIFY cambio)
    Q_PROPERTY(Accion accion READ accion NOTIFY cambio)
    Q_PROPERTY(QString lineaPausa READ lineaPausa NOTIFY cambio)
    Q_PROPERTY(bool requiereQr READ requiereQr NOTIFY cambio)
    Q_PROPERTY(QString tiempoTrabajado READ tiempoTrabajado NOTIFY cambio)
    // Today's records: {numero, entrada, salida}, a missing side as "".
    Q_PROPERTY(QVariantList registros READ registros NOTIFY cambio)
    Q_PROPERTY(QString lineaComida READ lineaComida NOTIFY cambio)
    // The history cards: {titulo, subtitulo, etiqueta, color, tiempo}.
    Q_PROPERTY(QVariantList historial READ historial NOTIFY cambio)

public:
    enum class Vista { Error, Cargando, Acuerdo, Principal };
    Q_ENUM(Vista)
    enum class Accion {
        RegresoComida = int(jornada::Accion::RegresoComida),
        JornadaCerrada = int(jornada::Accion::JornadaCerrada),
        Entrada = int(jornada::Accion::Entrada),
        SalidaComidaPendiente = int(jornada::Accion::SalidaComidaPendiente),
        SalidaComidaOSalida = int(jornada::Accion::SalidaComidaOSalida),
        Salida = int(jornada::Accion::Salida),
    };
    Q_ENUM(Accion)

    static inline const QString kActivaUbicacion
        = QStringLiteral("Activa la ubicación del teléfono y permite el acceso a Asistelo Rerudi para poder checar.");
    static inline const QString kSinUbicacion
        = QStringLiteral("No se pudo obtener tu ubicación. Acércate a una ventana o activa el GPS e intenta de nuevo.");
    static inline const QString kQrEnEscritorio = QStringLiteral(
        "El código QR se escanea con la cámara del celular. Para checar desde esta computadora, tu empresa debe "
        "permitirlo sin QR.");
    static inline const QString kNoActualizado
        = QStringLiteral("No se pudo actualizar tu registro de hoy. Lo que ves puede haber cambiado.");
    static inline const QString kSinConfirmar = QStringLiteral(
        "No se pudo confirmar tu último registro. Actualiza tu día para ver si quedó guardado antes de checar de "
        "nuevo.");
    static constexpr std::chrono::milliseconds kLimitePosicion{12000};

    explicit ChecarPageState(QObject *parent = nullptr);
    // Starts the clock and the first load at once, and loads again whenever the service's clock
    // says that today's record went stale.
    ChecarPageState(Api &api, Tema &tema, Ubicacion &ubicacion, RelojServicio &reloj, QObject *parent = nullptr);

    [[nodiscard]] Vista vista() const;
    [[nodiscard]] QString error() const { return error_.value_or(QString()); }
    [[nodiscard]] bool ocupado() const { return ocupado_; }
    [[nodiscard]] bool accionesActivas() const { return dia_ && !ocupado_ && !incierto_; }
    [[nodiscard]] QString lineaDesactualizada() const;
    [[nodiscard]] bool acuerdoMarcado() const { return acuerdoMarcado_; }
    void setAcuerdoMarcado(bool marcado);
    [[nodiscard]] QString hora() const { return hora_; }
    [[nodiscard]] QString acuerdoTexto() const;
    [[nodiscard]] bool conEstado() const;
    [[nodiscard]] QString estadoEtiqueta() const;
    [[nodiscard]] QColor estadoColor() const;
    [[nodiscard]] QString lineaHorario() const;
    [[nodiscard]] Accion accion() const;
    [[nodiscard]] QString lineaPausa() const;
    [[nodiscard]] bool requiereQr() const;
    [[nodiscard]] QString tiempoTrabajado() const;
    [[nodiscard]] QVariantList registros() const;
    [[nodiscard]] QString lineaComida() const;
    [[nodiscard]] QVariantList historial() const;
    [[nodiscard]] const std::optional<QJsonObject> &dia() const { return dia_; }
    // Service time minus device time, as measured at the last load.
    [[nodiscard]] std::chrono::microseconds desfase() const;

    // Today's records in words, for the question before another entry.
    Q_INVOKABLE QString resumenHoy() const;

    // Loads are not guarded: the one that ends last decides what shows.
    Q_INVOKABLE void cargar();
    Q_INVOKABLE void checar();
    Q_INVOKABLE void comida();
    Q_INVOKABLE void aceptarAcuerdo();
    Q_INVOKABLE void escanearQr();

    QCoro::Task<> cargarDia();
    QCoro::Task<> checarDia();
    QCoro::Task<> pausa();
    QCoro::Task<> acuerdo();
    // The location step under the day's rule: a position, nothing, or an ApiError to show.
    QCoro::Task<std::optional<Posicion>> posicion(QString regla);
    // The photo step: no camera on this platform, so never a photo.
    QCoro::Task<std::optional<QString>> foto(QString regla);

    // Limit of the location step; tests shorten it.
    std::chrono::milliseconds limitePosicion = kLimitePosicion;

signals:
    void cambio();
    void horaCambio();
    // Asks the view for the question before another entry; the view answers with confirmacionRespondida.
    void pedirConfirmacion(const QString &texto);
    void confirmacionRespondida(bool si);
    // A clock, meal-break or agreement action ended and the day shows its outcome.
    void accionTerminada();

private:
    void tic();
    void fijarOcupado(bool ocupado);
    void terminarAccion();
    // Sends a clock, meal-break or agreement request and then shows the day as the service holds
    // it; whatever the outcome, the actions stay off until it ends.
    QCoro::Task<> registrar(QString ruta, QJsonObject cuerpo);
    QCoro::Task<> enviarRegistro(QString ruta, QJsonObject cuerpo);
    // The notice of a recorded action: the service's message, or its refusal inside a 2xx.
    void avisarRegistro(const QJsonValue &respuesta);
    [[nodiscard]] QJsonValue campo(const QString &clave) const;

    Api &api_;
    Tema &tema_;
    Ubicacion &ubicacion_;
    RelojServicio &reloj_;
    QTimer tic_;
    std::optional<QJsonObject> dia_;
    QList<QJsonObject> historial_;
    std::optional<QString> error_;
    bool ocupado_ = false;
    bool acuerdoMarcado_ = false;
    // A request whose outcome is unknown was sent: no action until a load shows the day again.
    bool incierto_ = false;
    // The last load failed while a day was shown.
    bool desactualizado_ = false;
    QString hora_;
};
