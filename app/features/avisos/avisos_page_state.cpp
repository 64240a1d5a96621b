#include "avisos_page_state.h"

#include "core/api.h"
#include "core/filas_vista.h"
#include "core/json.h"
#include "core/peticion.h"
#include "core/respuesta.h"
#include "core/tema.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>

AvisosPageState::AvisosPageState(QObject *parent)
    : AvisosPageState(Api::i(), parent)
{ }

AvisosPageState::AvisosPageState(Api &api, QObject *parent)
    : PantallaCarga(api, parent)
    , lista_(this)
{
    cargar();
}

QString AvisosPageState::lineaDesactualizada() const
{
    return hayLista_ && fallida() ? kNoActualizado : QString();
}

AvisosPageState::Vista AvisosPageState::vista() const
{
    if (hayLista_)
        return lista_.rowCount() == 0 ? Vista::Vacia : Vista::Lista;
    return fallida() ? Vista::Error : Vista::Cargando;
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

QCoro::Task<> AvisosPageState::cargarLista()
{
    const std::optional<bool> tomado
        = co_await pedirContenido(QStringLiteral("/comunicados"), [this](const QJsonValue &data) {
              // A list with an element that is no notice is broken, not shorter: shown as a failed load.
              const QJsonArray elementos = data.toArray();
              if (!data.isArray() || !std::all_of(elementos.begin(), elementos.end(), ListaAvisos::valido))
                  return false;
              QList<QJsonObject> avisos;
              for (const QJsonValue &v : elementos)
                  avisos.append(v.toObject());
              recortada_ = recortar(avisos, kMaximo);
              lista_.fijar(std::move(avisos));
              hayLista_ = true;
              return true;
          });
    if (!tomado)
        co_return;
    // A failed reload keeps the list on screen, and says that it may be old.
    cargando_ = false;
    emit cambio();
    if (*tomado)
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
    // The id stays one path segment whatever it holds.
    const QString ruta
        = QStringLiteral("/comunicados/") + QString::fromLatin1(QUrl::toPercentEncoding(id)) + QStringLiteral("/leer");
    const std::optional<Respuesta> r = co_await pedir(this, api_.post(ruta));
    // Unconfirmed: the notice stays unread, and there is nothing to tell.
    if (!r || !*r)
        co_return;
    // A reload in between replaced the list: the same notice is found by its id.
    lista_.marcarLeido(id);
    emit sinLeer(lista_.sinLeer());
}
