#include "api_error.h"

ApiError::ApiError(QString texto_, std::optional<QJsonObject> datos_)
    : texto(std::move(texto_))
    , datos(std::move(datos_))
    , utf8_(texto.toUtf8())
{
}

const char *ApiError::what() const noexcept
{
    return utf8_.constData();
}
