#pragma once

#include "core/perfil.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Api;
class QJsonValue;

// The digital employee ID card: the company's band with its logo, the worker's photo, name,
// position and identifiers (the social security number masked), and the QR code that encodes
// the company's tax id, the employee number (or personal tax id) and the name.
class CredencialPageState : public PantallaPerfil
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Vista vista READ vista NOTIFY cambio)
    // The decoded logo; empty while there is none, and no logo box shows.
    Q_PROPERTY(QUrl logo READ logo NOTIFY cambio)
    // The rows with a value, in order: {etiqueta, valor}.
    Q_PROPERTY(QVariantList filas READ filasVista NOTIFY cambio)
    Q_PROPERTY(QString contenidoQr READ contenidoQr NOTIFY cambio)
    // The QR code drawn at twice its logical size, for sharp modules on dense screens.
    Q_PROPERTY(QUrl qr READ qr NOTIFY cambio)

public:
    enum class Vista { Cargando, Error, Credencial };
    Q_ENUM(Vista)

    static constexpr int kLadoFoto = 220;
    static constexpr QSize kCajaLogo{140, 68};

    // Starts loading at once.
    explicit CredencialPageState(QObject *parent = nullptr);
    explicit CredencialPageState(Api &api, QObject *parent = nullptr);

    [[nodiscard]] Vista vista() const;
    [[nodiscard]] QUrl logo() const { return logo_; }
    [[nodiscard]] QVariantList filasVista() const;
    // What the drawn code holds; nothing when there is no code (a payload too long for any).
    [[nodiscard]] QString contenidoQr() const { return perfil_ && !qr_.isEmpty() ? contenidoQr(*perfil_) : QString(); }
    [[nodiscard]] QUrl qr() const { return qr_; }

    // "EMP|" + company RFC + "|" + employee number (or RFC) + "|" + name, values as they are.
    static QString contenidoQr(const QJsonObject &perfil);
    // Bullets for all but the last 4 characters; empty below 4 characters or when absent.
    static QString nssEnmascarado(const QJsonValue &nss);
    // The labelled rows of a profile, leaving out the ones whose value is blank.
    static QList<QPair<QString, QString>> filas(const QJsonObject &perfil);

private:
    void cargar() override;
    void perfilTomado() override;
    QCoro::Task<> cargarTodo();

    QUrl logo_;
    QUrl qr_;
};
