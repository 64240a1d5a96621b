/*
 * Loads the worker's profile, then the photo, and derives what a screen shows of them. A profile
 * is checked whole before it replaces the one held, and the change is announced before the photo
 * is asked for. The photo is decoded apart, and its result counts only while its text is still the
 * last one received. After each wait the screen may be gone, and then the coroutine just returns.
 */
#include "perfil.h"

#include "api.h"
#include "imagen.h"
#include "json.h"
#include "peticion.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace perfil {

QString iniciales(const QString &nombre)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    const QStringList piezas = nombre.trimmed().split(blancos, Qt::SkipEmptyParts);
    QString letras;
    // Takes the first two words only: "maría del mar" gives "MD".
    for (qsizetype i = 0; i < piezas.size() && i < 2; ++i)
        // A letter outside the basic plane takes two UTF-16 units.
        letras += piezas[i].left(piezas[i].front().isHighSurrogate() ? 2 : 1);
    return letras.toUpper();
}

bool valido(const QJsonObject &perfil)
{
    using namespace json;
    constexpr unsigned texto = Texto | Opcional;
    // Identifiers may come as numbers; they are written as text.
    constexpr unsigned clave = Texto | Numero | Opcional;
    // The type check alone would let a name of "" or blanks through, hence the second test.
    return cumple(perfil,
               {{"nombre", Texto}, {"puesto", texto}, {"empresa", texto}, {"contactoEmpresa", Objeto | Opcional},
                   {"numEmpleado", clave}, {"empresaRfc", texto}, {"rfc", texto}, {"departamento", texto},
                   {"centroTrabajo", texto}, {"fechaIngreso", texto}, {"nss", clave}, {"tipoSangre", texto}})
        && !perfil.value(QStringLiteral("nombre")).toString().trimmed().isEmpty();
}

} // namespace perfil

QCoro::Task<bool> PantallaPerfil::cargarPerfil(int ladoFoto)
{
    const std::optional<bool> tomado = co_await pedirContenido(QStringLiteral("/yo"), [this](const QJsonValue &data) {
        if (!data.isObject() || !perfil::valido(data.toObject()))
            return false;
        perfil_ = data.toObject();
        // Called once perfil_ holds the new profile, so an override can already read it through
        // campo().
        perfilTomado();
        return true;
    });
    if (!tomado)
        co_return false;
    // Emitted for a failed load too, as pedirContenido emits nothing and the error would otherwise
    // not reach the view.
    emit cambio();
    if (!*tomado)
        co_return false;
    const std::optional<Respuesta> foto = co_await pedir(this, api_.get(QStringLiteral("/foto")));
    if (!foto)
        co_return false;
    if (*foto)
        fijarFoto(foto->data(), ladoFoto);
    co_return true;
}

QString PantallaPerfil::campo(const QString &clave) const
{
    return perfil_ ? json::acotado(json::leible(perfil_->value(clave)).value_or(QString()), json::kMaxCorto)
                   : QString();
}

QString PantallaPerfil::iniciales() const
{
    // From the whole name: the cut one ends in words of its own.
    return perfil_ ? perfil::iniciales(json::leible(perfil_->value(QStringLiteral("nombre"))).value_or(QString()))
                   : QString();
}

void PantallaPerfil::fijarFoto(const QJsonValue &data, int lado)
{
    const std::optional<QString> texto = json::texto(data);
    // Replaced before any decoding starts, and emptied when there is no photo, so that a decoding
    // of an earlier, different text no longer matches when it ends.
    fotoTexto_ = texto.value_or(QString());
    if (!texto) {
        foto_.clear();
        emit cambio();
        return;
    }
    // Decoded apart: a large photo must not stall the window.
    imagen::desdeBase64Aparte(*texto, QSize(lado, lado), this, [this, texto = *texto](const QUrl &url) {
        if (texto != fotoTexto_)
            return;
        // A photo that could not be decoded arrives as an empty URL and leaves enCirculo empty as
        // well: the previous photo goes and the initials show.
        foto_ = imagen::enCirculo(url);
        emit cambio();
    });
}
