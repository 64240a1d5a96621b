/*
 * Builds a self-signed CA and a server certificate signed with its key, and keeps them as PEM
 * files in a directory. cargarOGenerar returns the stored set when all three files have content;
 * otherwise it calls generar and writes the result. Each OpenSSL object made here has an owning
 * pointer, so an exception from exigir halfway frees what was already built. The CA's private key
 * is neither returned nor written: once generar ends, nothing more can be signed under that CA.
 */
#include "certificados.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace tls {
namespace {

// Takes the OpenSSL free function as a template argument, so each alias below is a unique_ptr that
// needs no deleter passed at construction.
template <auto Liberar> struct Borrador {
    template <class T> void operator()(T *p) const { Liberar(p); }
};
using Llave = std::unique_ptr<EVP_PKEY, Borrador<EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Borrador<X509_free>>;
using Bio = std::unique_ptr<BIO, Borrador<BIO_free>>;
using Numero = std::unique_ptr<BIGNUM, Borrador<BN_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Borrador<X509_EXTENSION_free>>;

constexpr long kDia = 24L * 60 * 60;
constexpr int kDiasCa = 3653;
constexpr int kDiasServidor = 730;

// Takes the oldest error from OpenSSL's queue, so the message names the first recorded cause,
// after the step in paso.
void exigir(bool ok, const char *paso)
{
    if (ok)
        return;
    char texto[256] = {};
    ERR_error_string_n(ERR_get_error(), texto, sizeof texto);
    throw std::runtime_error(std::string("tls: ") + paso + ": " + texto);
}

Llave llaveNueva()
{
    Llave llave(EVP_EC_gen("P-256"));
    exigir(llave != nullptr, "llave EC P-256");
    return llave;
}

void numeroDeSerie(X509 *cert)
{
    // 127 random bits: positive, unique in practice, within the 20-octet limit.
    Numero n(BN_new());
    exigir(n && BN_rand(n.get(), 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1, "número de serie");
    exigir(BN_to_ASN1_INTEGER(n.get(), X509_get_serialNumber(cert)) != nullptr, "número de serie");
}

// Edits the certificate's own name in place; the -1 arguments mean "measure the string" and
// "append", so O comes before CN.
void nombre(X509_NAME *n, const char *organizacion, const char *comun)
{
    exigir(X509_NAME_add_entry_by_txt(n, "O", MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char *>(organizacion), -1, -1, 0) == 1,
           "nombre");
    exigir(X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char *>(comun), -1, -1, 0) == 1,
           "nombre");
}

// The context lets OpenSSL derive values: "hash" comes from cert's public key, "keyid" from
// emisor's subject key identifier. X509_add_ext stores a copy, so ext still frees its own.
void extension(X509 *cert, X509 *emisor, int nid, const char *valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emisor, cert, nullptr, nullptr, 0);
    Extension ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor));
    exigir(ext != nullptr, valor);
    exigir(X509_add_ext(cert, ext.get(), -1) == 1, valor);
}

// Fills the fields common to both certificates; the caller adds the extensions and signs.
Cert certificadoBase(EVP_PKEY *llave, int dias)
{
    Cert cert(X509_new());
    exigir(cert != nullptr, "certificado");
    exigir(X509_set_version(cert.get(), X509_VERSION_3) == 1, "versión");
    numeroDeSerie(cert.get());
    // An hour back, so a client whose clock runs a little behind still accepts it.
    exigir(X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) != nullptr, "vigencia");
    // Counted from now, not from notBefore: 730 days gives 63,072,000 s ahead, and a total span
    // one hour longer.
    exigir(X509_gmtime_adj(X509_getm_notAfter(cert.get()), dias * kDia) != nullptr, "vigencia");
    exigir(X509_set_pubkey(cert.get(), llave) == 1, "llave pública");
    return cert;
}

// BIO_get_mem_data only lends the BIO's buffer, so the text is copied by length before the caller
// frees the BIO.
std::string textoDe(BIO *bio)
{
    char *datos = nullptr;
    const long largo = BIO_get_mem_data(bio, &datos);
    return std::string(datos, static_cast<size_t>(largo));
}

std::string pem(X509 *cert)
{
    Bio bio(BIO_new(BIO_s_mem()));
    exigir(bio && PEM_write_bio_X509(bio.get(), cert) == 1, "PEM del certificado");
    return textoDe(bio.get());
}

// The null cipher and passphrase write the key unencrypted, so the server can load it without a
// prompt.
std::string pem(EVP_PKEY *llave)
{
    Bio bio(BIO_new(BIO_s_mem()));
    exigir(bio && PEM_write_bio_PrivateKey(bio.get(), llave, nullptr, nullptr, 0, nullptr, nullptr) == 1,
           "PEM de la llave");
    return textoDe(bio.get());
}

// An empty file counts as missing, which makes cargarOGenerar replace the set.
bool leer(const std::filesystem::path &ruta, std::string &destino)
{
    std::ifstream f(ruta, std::ios::binary);
    if (!f)
        return false;
    std::ostringstream s;
    s << f.rdbuf();
    destino = s.str();
    return !destino.empty();
}

void escribir(const std::filesystem::path &ruta, const std::string &texto, bool privado)
{
    namespace fs = std::filesystem;
    {
        // Created empty and restricted first, so the key is never readable by others.
        std::ofstream vacio(ruta, std::ios::binary | std::ios::trunc);
        if (!vacio)
            throw std::runtime_error("tls: no se pudo escribir " + ruta.string());
    }
    if (privado)
        fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << texto;
    // Flushing here reveals a failed write, such as a full disk; the destructor would hide it.
    if (!f.flush())
        throw std::runtime_error("tls: no se pudo escribir " + ruta.string());
}

} // namespace

Certificados generar()
{
    Llave llaveCa = llaveNueva();
    Cert ca = certificadoBase(llaveCa.get(), kDiasCa);
    nombre(X509_get_subject_name(ca.get()), "Asistelo (desarrollo)", "Asistelo CA local");
    exigir(X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get())) == 1, "emisor");
    // pathlen:0 lets this CA sign server certificates but no further CA beneath it.
    extension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    extension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // Must precede the authority identifier, which copies this value; here the issuer is the
    // certificate itself.
    extension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    extension(ca.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    // Signed last, because the signature covers every field and extension set above.
    exigir(X509_sign(ca.get(), llaveCa.get(), EVP_sha256()) > 0, "firma de la CA");

    Llave llave = llaveNueva();
    Cert servidor = certificadoBase(llave.get(), kDiasServidor);
    nombre(X509_get_subject_name(servidor.get()), "Asistelo (desarrollo)", "localhost");
    exigir(X509_set_issuer_name(servidor.get(), X509_get_subject_name(ca.get())) == 1, "emisor");
    extension(servidor.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    extension(servidor.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
    extension(servidor.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    // Clients match the host against these entries, and an address needs an IP entry:
    // DNS:localhost does not cover 127.0.0.1.
    extension(servidor.get(), ca.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    extension(servidor.get(), ca.get(), NID_subject_key_identifier, "hash");
    extension(servidor.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    // Signed with the CA's key, while the certificate carries the public half of llave.
    exigir(X509_sign(servidor.get(), llaveCa.get(), EVP_sha256()) > 0, "firma del servidor");

    return {pem(ca.get()), pem(servidor.get()), pem(llave.get())};
}

Certificados cargarOGenerar(const std::filesystem::path &dir)
{
    const auto rutaCa = dir / "ca.pem";
    const auto rutaCert = dir / "servidor.pem";
    const auto rutaLlave = dir / "servidor.key";
    Certificados c;
    // Stops at the first file that fails; whatever c already holds is overwritten by generar
    // below.
    if (leer(rutaCa, c.caPem) && leer(rutaCert, c.certPem) && leer(rutaLlave, c.llavePem))
        return c;

    // A partial set cannot be trusted to match; replace all three.
    std::filesystem::create_directories(dir);
    c = generar();
    escribir(rutaLlave, c.llavePem, true);
    escribir(rutaCert, c.certPem, false);
    escribir(rutaCa, c.caPem, false);
    return c;
}

} // namespace tls
