#pragma once

#include "core/pantalla_carga.h"
#include "lista_avisos.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Api;
class QJsonValue;

// The notices screen: the company's announcements and events, a tap marks one read on the
// service, and every load and confirmed read reports the unread count to the owner.
class AvisosPageState : public PantallaCarga
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Vista vista READ vista NOTIFY cambio)
    // A reload runs while a list shows (pull-to-refresh).
    Q_PROPERTY(bool recargando READ recargando NOTIFY cambio)
    Q_PROPERTY(ListaAvisos *avisos READ avisos CONSTANT)
    // Why the list shown may be old (its reload failed), or "".
    Q_PROPERTY(QString lineaDesactualizada READ lineaDesactualizada NOTIFY cambio)
    // Below the list when the answer held more notices than are shown; else empty.
    Q_PROPERTY(QString nota READ nota NOTIFY cambio)

public:
    // More notices than any worker reads: the rest of the answer is left out.
    static constexpr qsizetype kMaximo = 500;

    enum class Vista { Cargando, Error, Vacia, Lista };
    Q_ENUM(Vista)

    static inline const QString kNoActualizado
        = QStringLiteral("No se pudieron actualizar los avisos. Lo que ves puede haber cambiado.");

    // Starts loading at once.
    explicit AvisosPageState(QObject *parent = nullptr);
    explicit AvisosPageState(Api &api, QObject *parent = nullptr);

    [[nodiscard]] Vista vista() const;
    // The load-error view's text; a failed reload over a list shows in lineaDesactualizada instead.
    [[nodiscard]] QString error() const override { return hayLista_ ? QString() : PantallaCarga::error(); }
    [[nodiscard]] QString lineaDesactualizada() const;
    [[nodiscard]] bool recargando() const { return cargando_ && hayLista_; }
    [[nodiscard]] ListaAvisos *avisos() { return &lista_; }
    [[nodiscard]] QString nota() const;

    // An ISO 8601 date-time in local time as "dd/mm/yyyy hh:mm"; empty when it does not parse.
    static QString cuando(const QJsonValue &valor);

    // Pull-to-refresh; ignored while a load runs.
    Q_INVOKABLE void cargar() override;
    // A tap on a card: nothing for a read notice, otherwise read once the service confirms it.
    Q_INVOKABLE void marcarLeido(int fila);

signals:
    // The number of unread notices, after each load and each confirmed read.
    void sinLeer(int cuantos);

private:
    QCoro::Task<> cargarLista();
    QCoro::Task<> enviarLeido(QString id);

    ListaAvisos lista_;
    bool hayLista_ = false;
    bool cargando_ = false;
    bool recortada_ = false;
};
