/*
 * Runs SQL on one SQLite connection and turns failures to open, prepare, bind or step into
 * std::runtime_error. A statement is prepared on construction, takes its parameters from left to
 * right, then is stepped, and its columns are read while a row is current. Statements borrow the
 * connection's raw handle, so they must be destroyed before it: sqlite3_close refuses to close
 * while any remain unfinalized.
 */
#include "base_datos.h"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace {

[[noreturn]] void fallar(sqlite3 *db, const char *paso)
{
    throw std::runtime_error(std::string("SQLite (") + paso + "): " + sqlite3_errmsg(db));
}

} // namespace

Sentencia::Sentencia(sqlite3 *db, std::string_view sql)
    : db_(db)
{
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        fallar(db_, "preparar");
}

// Leaves the source with a null statement, which its destructor can finalize harmlessly.
Sentencia::Sentencia(Sentencia &&otra) noexcept
    : db_(otra.db_)
    , stmt_(std::exchange(otra.stmt_, nullptr))
    , siguiente_(otra.siguiente_)
{
}

Sentencia::~Sentencia()
{
    sqlite3_finalize(stmt_);
}

Sentencia &Sentencia::enlazar(std::int64_t valor)
{
    if (sqlite3_bind_int64(stmt_, siguiente_++, valor) != SQLITE_OK)
        fallar(db_, "enlazar");
    return *this;
}

Sentencia &Sentencia::enlazar(const std::string &valor)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may die before the statement is
    // stepped.
    if (sqlite3_bind_text(stmt_, siguiente_++, valor.data(), static_cast<int>(valor.size()), SQLITE_TRANSIENT)
        != SQLITE_OK)
        fallar(db_, "enlazar");
    return *this;
}

Sentencia &Sentencia::enlazar(const std::optional<std::string> &valor)
{
    if (valor)
        return enlazar(*valor);
    // A null still uses up a placeholder, keeping later values aligned.
    if (sqlite3_bind_null(stmt_, siguiente_++) != SQLITE_OK)
        fallar(db_, "enlazar");
    return *this;
}

bool Sentencia::paso()
{
    const int r = sqlite3_step(stmt_);
    if (r == SQLITE_ROW)
        return true;
    if (r == SQLITE_DONE)
        return false;
    fallar(db_, "ejecutar");
}

std::int64_t Sentencia::entero(int columna) const
{
    return sqlite3_column_int64(stmt_, columna);
}

std::string Sentencia::texto(int columna) const
{
    return textoOpcional(columna).value_or(std::string());
}

std::optional<std::string> Sentencia::textoOpcional(int columna) const
{
    if (sqlite3_column_type(stmt_, columna) == SQLITE_NULL)
        return std::nullopt;
    // The text is fetched before its byte count, since the fetch may convert the value and change
    // its length.
    const auto *datos = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, columna));
    return std::string(datos, static_cast<size_t>(sqlite3_column_bytes(stmt_, columna)));
}

BaseDatos::BaseDatos(const std::filesystem::path &archivo)
{
    if (sqlite3_open(archivo.string().c_str(), &db_) != SQLITE_OK) {
        const std::string mensaje = db_ ? sqlite3_errmsg(db_) : "sin memoria";
        // A failed open can still leave a handle, and the destructor won't run after a throwing
        // constructor.
        sqlite3_close(db_);
        throw std::runtime_error("SQLite (abrir " + archivo.string() + "): " + mensaje);
    }
    sqlite3_busy_timeout(db_, 2000);
    ejecutar("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;");
}

BaseDatos::~BaseDatos()
{
    sqlite3_close(db_);
}

void BaseDatos::ejecutar(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string mensaje = error ? error : "desconocido";
        sqlite3_free(error);
        throw std::runtime_error("SQLite: " + mensaje);
    }
}

std::int64_t BaseDatos::ultimoId() const
{
    return sqlite3_last_insert_rowid(db_);
}

// Counts rows from the latest INSERT, UPDATE or DELETE; a SELECT doesn't reset it.
int BaseDatos::cambios() const
{
    return sqlite3_changes(db_);
}
