#pragma once

#include "core/filas_vista.h"
#include "core/pantalla_carga.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

class Api;
class Tema;

// What the three request tabs (leave, corrections, vacations) share: the date text sent to the
// service, the status vocabulary and the send / cancel / reload flow of a request form.
namespace solicitudes {

// The date's calendar fields as "2025-03-05": the year as a plain number, month and day padded.
QString iso(const QDate &fecha);

// The status pill of "estado": its label and colour; a value outside the vocabulary shows as it
// came, in grey.
struct Etiqueta
{
    QString texto;
    QColor color;
};
Etiqueta etiqueta(const QJsonValue &estado);

// Only a request still waiting for its answer can be cancelled.
bool cancelable(const QJsonValue &estado);

// A JSON object written with its fields in the order given (a plain JSON object sorts them).
QByteArray cuerpoEnOrden(const QList<QPair<QString, QJsonValue>> &campos);

// The objects of a JSON list (other elements have nothing to show); nothing when it is no list.
std::optional<QList<QJsonObject>> objetos(const QJsonValue &lista);

// A value of a record as text for a list card, cut for its place: a name, a date or a figure,
// or a sentence (a reason, an answer).
QString corto(const QJsonValue &valor);
QString largo(const QJsonValue &valor);

// A new start date carries the end date along when the end would fall before it.
void moverInicio(QDate &inicio, QDate &fin, const QDate &nuevo);

// The moment `dias` whole days of 24 hours away from `desde`, as a local calendar day.
QDate diaA(const QDateTime &desde, int dias);

} // namespace solicitudes

// A request form over its list: the free text of the form (the reason, or the vacation
// comment), the sending flag, and the send, cancel and reload flows with their notices. Each
// tab says what it sends and how it takes what the service lists.
class FormularioSolicitud : public PantallaCarga
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString texto READ texto WRITE fijarTexto NOTIFY textoChanged)
    Q_PROPERTY(bool enviando READ enviando NOTIFY cambio)
    // Each {id, titulo, detalle, estadoTexto, estadoColor, puedeCancelar}, in the order received.
    Q_PROPERTY(QVariantList solicitudes READ solicitudesVista NOTIFY cambio)
    // The same rows as a model for the tab's list view, which builds only the cards on screen.
    Q_PROPERTY(FilasVista *filas READ filas CONSTANT)
    // Below the list when the answer held more requests than are shown; else empty.
    Q_PROPERTY(QString nota READ nota NOTIFY cambio)

public:
    using Reloj = std::function<QDateTime()>;

    // More requests than any worker files: the rest of the answer is left out.
    static constexpr qsizetype kMaximo = 500;

    static inline const QString kEnviada = QStringLiteral("Solicitud enviada. Tu empresa la revisará.");

    [[nodiscard]] QString texto() const { return texto_; }
    void fijarTexto(const QString &texto);
    [[nodiscard]] bool enviando() const { return enviando_; }
    [[nodiscard]] virtual QVariantList solicitudesVista() const = 0;
    [[nodiscard]] FilasVista *filas() { return &filas_; }
    [[nodiscard]] QString nota() const;

    // The body the form sends now.
    [[nodiscard]] virtual QByteArray cuerpo() const = 0;

    Q_INVOKABLE void cargar() override;
    Q_INVOKABLE void enviar();
    // "Cancelar" of a pending request: no confirmation, no busy state. A request whose
    // cancellation is on its way cannot be cancelled again meanwhile.
    Q_INVOKABLE void cancelar(const QString &id);

signals:
    void textoChanged();

protected:
    // rutaEnvio is also the stem of the cancel path: rutaEnvio + "/" + id + "/cancelar".
    FormularioSolicitud(Api &api, Tema &tema, Reloj reloj, QString rutaCarga, QString rutaEnvio, QObject *parent);

    [[nodiscard]] QDateTime ahora() const { return reloj_ ? reloj_() : QDateTime::currentDateTime(); }
    // Takes the "data" of a load; false when it is not what this tab lists.
    virtual bool tomar(const QJsonValue &datos) = 0;
    // A failed load, after the screen's own rules for it.
    virtual void falloCarga(const QString &texto) = 0;
    // The view of one record's status, shared by the lists.
    void ponerEstado(QVariantMap &vista, const QJsonObject &registro) const;

    Tema &tema_;
    // Whether the list of the last load was cut to kMaximo.
    bool recortada_ = false;

private:
    QCoro::Task<> cargarTarea();
    QCoro::Task<> enviarTarea();
    QCoro::Task<> cancelarTarea(QString id);

    Reloj reloj_;
    QString rutaCarga_;
    QString rutaEnvio_;
    QString texto_;
    bool enviando_ = false;
    FilasVista filas_;
    // Ids of the requests whose cancellation was sent and not yet answered.
    QSet<QString> cancelando_;
};

// A tab that loads a plain list, and on a failed load only shows the error over what it lists:
// at once while the tab is shown, else once it is (never over another page).
class ListaSolicitudes : public FormularioSolicitud
{
    Q_OBJECT
    QML_ANONYMOUS
    // Whether the worker sees the tab now; the view keeps it up to date.
    Q_PROPERTY(bool mostrada READ mostrada WRITE fijarMostrada NOTIFY mostradaChanged)

public:
    [[nodiscard]] bool mostrada() const { return mostrada_; }
    void fijarMostrada(bool mostrada);

signals:
    void mostradaChanged();

protected:
    using FormularioSolicitud::FormularioSolicitud;
    bool tomar(const QJsonValue &datos) override;
    void falloCarga(const QString &texto) override;

    QList<QJsonObject> lista_;

private:
    bool mostrada_ = false;
    // The error of a load that failed while the tab was not shown.
    std::optional<QString> errorPendiente_;
};
