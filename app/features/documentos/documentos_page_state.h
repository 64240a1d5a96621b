#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Api;

// "Mis documentos": the agreements the worker accepts with the employer, each readable in full,
// whether and when it was accepted, and the acceptance of the confidentiality agreement.
class DocumentosPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Vista vista READ vista NOTIFY cambio)
    Q_PROPERTY(QString error READ error NOTIFY cambio)
    // Each {titulo, texto, aceptado, subtitulo, puedeAceptar}, in the order received.
    Q_PROPERTY(QVariantList documentos READ documentosVista NOTIFY cambio)
    // One flag for every accept button on the screen.
    Q_PROPERTY(bool guardando READ guardando NOTIFY cambio)

public:
    enum class Vista { Cargando, Error, Lista };
    Q_ENUM(Vista)

    // Starts loading at once.
    explicit DocumentosPageState(QObject *parent = nullptr);
    explicit DocumentosPageState(Api &api, QObject *parent = nullptr);

    [[nodiscard]] Vista vista() const;
    [[nodiscard]] QString error() const { return error_.value_or(QString()); }
    [[nodiscard]] QVariantList documentosVista() const;
    [[nodiscard]] bool guardando() const { return guardando_; }

    // The text without its version marks ("(versión 3)" and the blanks before it).
    static QString limpiarTexto(const QString &texto);

    // "Reintentar" of the load-error view.
    Q_INVOKABLE void reintentar();
    // "He leído y acepto": accepts the confidentiality agreement, then loads the list again.
    Q_INVOKABLE void aceptarConvenio();

signals:
    void cambio();
    // A plain snack bar for 4 seconds.
    void mensaje(const QString &texto);
    // The agreement was accepted (the list reloaded, if it could).
    void aceptado();

private:
    QCoro::Task<> cargar();
    QCoro::Task<> aceptar();

    Api &api_;
    std::optional<QList<QJsonObject>> documentos_;
    std::optional<QString> error_;
    bool guardando_ = false;
};
