#include "avisos_page_state.h"

#include "core/api.h"
#include "core/filas_vista.h"
#include "core/json.h"
#include "core/respuesta.h"
#include "core/tema.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>

#include <stdexcept>

namespace {

// An answer without a list of notices under "data": not a refusal, a broken answer.
class SinLista : public std::runtime_error
{
public:
    SinLista()
        : std::runtime_error("la respuesta de avisos no trae una lista de avisos")
    { }
};

} // namespace

AvisosPageState::AvisosPageState(QObject *parent)
    : AvisosPageState(Api::i(), parent)
{ }

AvisosPageState::AvisosPageState(Api &api, QObject *parent)
    : QObject(parent)
    , api_(api)
    , lista_(this)
{
    cargar();
}

QString AvisosPageState::lineaDesactualizada() const
{
    return hayLista_ && error_ ? kNoActualizado : QString();
}

AvisosPageState::Vista AvisosPageState::vista() const
{
    if (hayLista_)
        return lista_.rowCount() == 0 ? Vista::Vacia : Vista::Lista;
    return error_ ? Vista::Error : Vista::Cargando;
}

QString AvisosPageState::cuando(const QJsonValue &valor)
{
    return Tema::fmtFechaHora(valor);
}

QString AvisosPageState::nota() const
{
    // The service sends the newest first.
    return recortada_ ? QStringLiteral("Se muestran los %1 avisos más recientes.").arg(kMaximo) : QString();
}

void AvisosPageState::cargar()
{
    if (cargando_)
        return;
    cargando_ = true;
    emit cambio();
    sinEsperar(cargarLista());
}

void AvisosPageState::reintentar()
{
    error_.reset();
    emit cambio();
    cargar();
}

QCoro::Task<> AvisosPageState::cargarLista()
{
    QPointer<AvisosPageState> yo(this);
    std::optional<QString> error;
    QList<QJsonObject> avisos;
    try {
        // Arguments of a co_await call are moved in: g++ 12 never destroys their copies.
        QString ruta = QStringLiteral("/comunicados");
        const QJsonObject respuesta = co_await api_.get(std::move(ruta));
        const QJsonValue data = respuesta.value(QStringLiteral("data"));
        if (!data.isArray())
            throw SinLista();
        // A list with an element that is no notice is broken, not shorter: shown as a failed load.
        for (const QJsonValue &v : data.toArray()) {
            if (!ListaAvisos::valido(v))
                throw SinLista();
            avisos.append(v.toObject());
        }
    } catch (const ApiError &e) {
        error = e.texto;
    } catch (...) {
        error = ApiError::kInesperado;
    }
    if (!yo)
        co_return;
    cargando_ = false;
    if (error) {
        // A failed reload keeps the list on screen, and says that it may be old.
        error_ = error;
        emit cambio();
        co_return;
    }
    recortada_ = recortar(avisos, kMaximo);
    lista_.fijar(std::move(avisos));
    hayLista_ = true;
    error_.reset();
    emit cambio();
    emit sinLeer(lista_.sinLeer());
}

void AvisosPageState::marcarLeido(int fila)
{
    if (fila < 0 || fila >= lista_.rowCount())
        return;
    const QJsonObject &aviso = lista_.aviso(fila);
    const std::optional<QString> id = ListaAvisos::id(aviso);
    // A notice without an id has no address to mark it read at.
    if (ListaAvisos::leido(aviso) || !id)
        return;
    sinEsperar(enviarLeido(*id));
}

QCoro::Task<> AvisosPageState::enviarLeido(QString id)
{
    QPointer<AvisosPageState> yo(this);
    try {
        // The id stays one path segment whatever it holds.
        QString ruta = QStringLiteral("/comunicados/") + QString::fromLatin1(QUrl::toPercentEncoding(id))
            + QStringLiteral("/leer");
        co_await api_.post(std::move(ruta));
    } catch (...) {
        // Unconfirmed: the notice stays unread, and there is nothing to tell.
        co_return;
    }
    if (!yo)
        co_return;
    // A reload in between replaced the list: the same notice is found by its id.
    lista_.marcarLeido(id);
    emit sinLeer(lista_.sinLeer());
}
