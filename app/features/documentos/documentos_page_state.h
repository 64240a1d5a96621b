#pragma once

#include "core/filas_vista.h"
#include "core/pantalla_carga.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Api;
class QJsonValue;

// "Mis documentos": the agreements the worker accepts with the employer, each readable in full,
// whether and when it was accepted, and the acceptance of the confidentiality agreement.
class DocumentosPageState : public PantallaCarga
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Vista vista READ vista NOTIFY cambio)
    // Each {titulo, texto, aceptado, subtitulo, puedeAceptar}, in the order received.
    Q_PROPERTY(QVariantList documentos READ documentosVista NOTIFY cambio)
    // The same rows as a model for the page's list view, which builds only the cards on screen.
    Q_PROPERTY(FilasVista *filas READ filas CONSTANT)
    // Below the list when the answer held more documents than are shown; else empty.
    Q_PROPERTY(QString nota READ nota NOTIFY cambio)
    // One flag for every accept button on the screen.
    Q_PROPERTY(bool guardando READ guardando NOTIFY cambio)

public:
    // More documents than any worker has: the rest of the answer is left out.
    static constexpr qsizetype kMaximo = 500;

    enum class Vista { Cargando, Error, Lista };
    Q_ENUM(Vista)

    // Starts loading at once.
    explicit DocumentosPageState(QObject *parent = nullptr);
    explicit DocumentosPageState(Api &api, QObject *parent = nullptr);

    [[nodiscard]] Vista vista() const;
    [[nodiscard]] QVariantList documentosVista() const;
    [[nodiscard]] bool guardando() const { return guardando_; }
    [[nodiscard]] FilasVista *filas() { return &filas_; }
    [[nodiscard]] QString nota() const;

    // The text without its version marks ("(versión 3)" and the blanks before it).
    static QString limpiarTexto(const QString &texto);
    // "Aceptado el 05/03/2025 10:07", or "Aceptado" when the date is missing or none.
    static QString subtituloAceptado(const QJsonValue &aceptadoEn);
    // A document the card can show: an object with its title, its text and date of their types.
    static bool documentoValido(const QJsonValue &documento);

    // "He leído y acepto": accepts the confidentiality agreement, then loads the list again.
    Q_INVOKABLE void aceptarConvenio();

signals:
    // A plain snack bar for 4 seconds.
    void mensaje(const QString &texto);
    // The agreement was accepted (the list reloaded, if it could).
    void aceptado();

private:
    void cargar() override;
    QCoro::Task<> leer();
    QCoro::Task<> aceptar();

    std::optional<QList<QJsonObject>> documentos_;
    bool guardando_ = false;
    bool recortada_ = false;
    FilasVista filas_;
};
