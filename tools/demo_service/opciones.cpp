/*
 * Parses the command line into an Opciones that starts with its defaults, so only the options
 * given change anything. Each argument is split into a name and a value, and the branch for that
 * name checks and stores the value. The first problem is written to the error stream and ends the
 * parse with no result.
 */
#include "opciones.h"

#include <charconv>
#include <string_view>

namespace {

template <class N> bool numero(std::string_view texto, N &destino, N minimo, N maximo)
{
    N valor{};
    const auto [fin, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // The whole text must be used up: "80a" yields 80 but stops at the a, so it is refused. Empty
    // text or a number too large for N sets ec. destino changes only on success.
    if (ec != std::errc() || fin != texto.data() + texto.size() || valor < minimo || valor > maximo)
        return false;
    destino = valor;
    return true;
}

} // namespace

void escribirUso(std::ostream &salida)
{
    salida << "Uso: asistelo_servicio_demo [--datos DIR] [--puerto N] [--clave-demo CLAVE] "
              "[--vida-token SEGUNDOS] [--actualizacion MODO] [--ahora FECHA-HORA]\n"
              "  --datos DIR             carpeta de certificados y base de datos (./demo)\n"
              "  --puerto N              puerto HTTPS en localhost; 0 elige uno libre (8443)\n"
              "  --clave-demo CLAVE      contraseña de las cuentas demo al crear la base (Asistelo2026)\n"
              "  --vida-token SEGUNDOS   vigencia de las sesiones (30 días)\n"
              "  --actualizacion MODO    qué ofrece el manifiesto de actualización: ninguna, nueva,\n"
              "                          huella-mala o sin-tamano (ninguna)\n"
              "  --ahora FECHA-HORA      el reloj del servicio parte de ese momento (AAAA-MM-DDTHH:MM:SS,\n"
              "                          hora local) y sigue corriendo; sin ella, el del sistema\n";
}

std::optional<Opciones> leerOpciones(int argc, char **argv, std::ostream &error)
{
    Opciones o;
    for (int i = 1; i < argc; ++i) {
        std::string_view nombre = argv[i];
        std::string valor;
        if (nombre == "--ayuda" || nombre == "-h" || nombre == "--help") {
            o.ayuda = true;
            continue;
        }
        // Only the first = splits, so a value may contain one itself.
        if (const auto igual = nombre.find('='); igual != std::string_view::npos) {
            valor = std::string(nombre.substr(igual + 1));
            nombre = nombre.substr(0, igual);
        } else if (i + 1 < argc) {
            // Advancing i keeps the loop from reading the value as the next option.
            valor = argv[++i];
        } else {
            // An unknown name in last position ends here too, because names are compared only once
            // a value is found.
            error << "Falta el valor de " << nombre << "\n";
            return std::nullopt;
        }

        // Some branches store first and test afterwards; a rejected value may stay in o, which is
        // then discarded.
        bool ok = true;
        if (nombre == "--datos")
            o.datos = valor;
        else if (nombre == "--puerto")
            ok = numero(valor, o.puerto, 0, 65535);
        else if (nombre == "--clave-demo")
            ok = !(o.claveDemo = valor).empty();
        else if (nombre == "--actualizacion")
            ok = (valor == "ninguna" || valor == "nueva" || valor == "huella-mala" || valor == "sin-tamano")
                 && !(o.actualizacion = valor).empty();
        else if (nombre == "--ahora")
            ok = (o.ahora = QDateTime::fromString(QString::fromStdString(valor), Qt::ISODate))->isValid();
        else if (nombre == "--vida-token")
            ok = numero<std::int64_t>(valor, o.vidaTokenSeg, 1, 10LL * 365 * 24 * 60 * 60);
        else {
            error << "Opción desconocida: " << nombre << "\n";
            return std::nullopt;
        }
        if (!ok) {
            error << "Valor no válido para " << nombre << "\n";
            return std::nullopt;
        }
    }
    return o;
}
