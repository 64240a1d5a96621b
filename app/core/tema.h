#pragma once

#include "estilo.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class Api;
class QJsonValue;
class QQmlEngine;
class QJSEngine;

// The light/dark choice with its two themes, the floating notice and the date text.
class Tema : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Modo modo READ modo NOTIFY modoChanged)
    Q_PROPERTY(bool oscuro READ oscuro NOTIFY modoChanged)
    Q_PROPERTY(Estilo estilo READ estilo NOTIFY modoChanged)
    Q_PROPERTY(QString avisoTexto READ avisoTexto NOTIFY avisoChanged)
    Q_PROPERTY(bool avisoError READ avisoError NOTIFY avisoChanged)
    Q_PROPERTY(bool avisoVisible READ avisoVisible NOTIFY avisoChanged)
    // Bumped at every notice, so the view can restart its entrance even for the same text.
    Q_PROPERTY(int avisoSerie READ avisoSerie NOTIFY avisoChanged)
    // The platform's text scale within the app's limits.
    Q_PROPERTY(double escala READ escala CONSTANT)

public:
    enum class Modo { Claro, Oscuro };
    Q_ENUM(Modo)

    // How long a notice stays, the Material standard.
    static constexpr int kDuracionAviso = 4000;

    explicit Tema(Api &api, QObject *parent = nullptr);

    static Tema &i();
    static Tema *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] Modo modo() const { return modo_; }
    [[nodiscard]] bool oscuro() const { return modo_ == Modo::Oscuro; }
    [[nodiscard]] Estilo estilo() const { return oscuro() ? oscuroEstilo() : claro(); }

    QCoro::Task<> cargar();
    // The one key cargar() reads.
    static QString claveDeCarga();
    // Switches at once, then stores the choice.
    QCoro::Task<> alternar();
    Q_INVOKABLE void alternarModo();

    static Estilo base(bool oscuro);
    static Estilo claro() { return base(false); }
    static Estilo oscuroEstilo() { return base(true); }

    // A new notice replaces the one shown.
    Q_INVOKABLE void aviso(const QString &texto, bool error = false);
    Q_INVOKABLE void cerrarAviso();
    [[nodiscard]] QString avisoTexto() const { return avisoTexto_; }
    [[nodiscard]] bool avisoError() const { return avisoError_; }
    [[nodiscard]] bool avisoVisible() const { return avisoVisible_; }
    [[nodiscard]] int avisoSerie() const { return avisoSerie_; }

    [[nodiscard]] double escala() const { return escala_; }

    // Width of the page in a window this wide: on wide windows the page keeps a phone's width.
    Q_INVOKABLE static double anchoContenido(double disponible);
    static constexpr double kAnchoAmplio = 720;
    static constexpr double kAnchoMaximo = 560;

    // "2025-03-05" (or a date-time starting so) → "05/03/2025"; anything else unchanged.
    Q_INVOKABLE static QString fmtFecha(const QVariant &valor);
    // An ISO 8601 date-time in local time as "dd/mm/yyyy hh:mm"; empty when it does not parse.
    static QString fmtFechaHora(const QJsonValue &valor);

signals:
    void modoChanged();
    void avisoChanged();

private:
    void fijarModo(Modo modo);

    Api &api_;
    Modo modo_ = Modo::Claro;
    QString avisoTexto_;
    bool avisoError_ = false;
    bool avisoVisible_ = false;
    int avisoSerie_ = 0;
    QTimer avisoReloj_;
    double escala_;
};
