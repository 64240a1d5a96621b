/*
 * Produces the random tokens and codes, and turns passwords and codes into '$'-separated text that
 * carries its own salt. A check splits that text, repeats the derivation with the stored salt and
 * compares the results in constant time. Passwords go through the slow PBKDF2, codes through a
 * single SHA-256. No state is kept between calls. A failing OpenSSL call throws, while malformed
 * stored text simply does not match.
 */
#include "cripto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace cripto {
namespace {

constexpr int kIteraciones = 120000;
constexpr int kLargoHash = 32;

std::string aleatorio(size_t n)
{
    std::string bytes(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), static_cast<int>(n)) != 1)
        throw std::runtime_error("sin fuente aleatoria");
    return bytes;
}

std::string base64(const std::string &bytes, QByteArray::Base64Options opciones = QByteArray::Base64Encoding)
{
    return QByteArray::fromStdString(bytes).toBase64(opciones).toStdString();
}

std::string desdeBase64(const std::string &texto)
{
    return QByteArray::fromBase64(QByteArray::fromStdString(texto)).toStdString();
}

std::string pbkdf2(const std::string &clave, const std::string &sal, int iteraciones)
{
    std::string salida(kLargoHash, '\0');
    if (PKCS5_PBKDF2_HMAC(clave.data(), static_cast<int>(clave.size()),
                          reinterpret_cast<const unsigned char *>(sal.data()), static_cast<int>(sal.size()),
                          iteraciones, EVP_sha256(), kLargoHash,
                          reinterpret_cast<unsigned char *>(salida.data()))
        != 1)
        throw std::runtime_error("PBKDF2 falló");
    return salida;
}

bool iguales(const std::string &a, const std::string &b)
{
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes have to agree
    // first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// An empty text gives one empty part and "a$$b" gives three, so callers can test for an exact
// count. Base64 and hex never contain '$', which keeps the split unambiguous.
std::vector<std::string> partes(const std::string &texto, char separador)
{
    std::vector<std::string> resultado(1);
    for (char c : texto) {
        if (c == separador)
            resultado.emplace_back();
        else
            resultado.back() += c;
    }
    return resultado;
}

} // namespace

std::string hashClave(const std::string &clave)
{
    const std::string sal = aleatorio(16);
    return "pbkdf2_sha256$" + std::to_string(kIteraciones) + '$' + base64(sal) + '$'
           + base64(pbkdf2(clave, sal, kIteraciones));
}

bool claveCoincide(const std::string &clave, const std::string &guardado)
{
    const auto p = partes(guardado, '$');
    if (p.size() != 4 || p[0] != "pbkdf2_sha256")
        return false;
    int iteraciones = 0;
    try {
        iteraciones = std::stoi(p[1]);
    } catch (const std::exception &) {
        return false;
    }
    // The count comes from the stored text, so hashes made with another kIteraciones still verify.
    // The bounds refuse zero, negatives and counts that would keep the caller busy for too long.
    if (iteraciones < 1 || iteraciones > 10'000'000)
        return false;
    return iguales(pbkdf2(clave, desdeBase64(p[2]), iteraciones), desdeBase64(p[3]));
}

void gastarTiempoDeClave(const std::string &clave)
{
    (void)pbkdf2(clave, "sin-trabajador", kIteraciones);
}

std::string tokenNuevo()
{
    return base64(aleatorio(32), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

std::string codigoNuevo()
{
    // Rejection sampling keeps the six digits uniform.
    constexpr std::uint32_t kTope = 4'294'000'000U;
    // kTope is the largest multiple of 1,000,000 that fits in 32 bits, so a draw of 4,294,000,005
    // is repeated instead of making 000005 slightly likelier.
    std::uint32_t n = 0;
    do {
        const std::string b = aleatorio(sizeof n);
        n = 0;
        for (unsigned char c : b)
            n = (n << 8) | c;
    } while (n >= kTope);
    // A draw of 1,234,000,042 leaves 42, which is padded to "000042".
    std::string texto = std::to_string(n % 1'000'000);
    return std::string(6 - texto.size(), '0') + texto;
}

std::string hashCodigo(const std::string &codigo)
{
    // The salt is hashed as Base64 text, not as raw bytes, so codigoCoincide uses the stored part
    // without decoding it, unlike claveCoincide.
    const std::string sal = base64(aleatorio(12));
    return sal + '$' + sha256Hex(sal + codigo);
}

bool codigoCoincide(const std::string &codigo, const std::string &guardado)
{
    const auto p = partes(guardado, '$');
    return p.size() == 2 && iguales(sha256Hex(p[0] + codigo), p[1]);
}

std::string sha256Hex(const std::string &texto)
{
    unsigned char digesto[EVP_MAX_MD_SIZE];
    unsigned int largo = 0;
    if (EVP_Digest(texto.data(), texto.size(), digesto, &largo, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 falló");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < largo; ++i) {
        hex += kHex[digesto[i] >> 4];
        hex += kHex[digesto[i] & 0xF];
    }
    return hex;
}

} // namespace cripto
