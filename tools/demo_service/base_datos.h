#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement; values are bound in order and rows read with paso().
class Sentencia
{
public:
    Sentencia(sqlite3 *db, std::string_view sql);
    ~Sentencia();
    Sentencia(Sentencia &&otra) noexcept;
    Sentencia &operator=(Sentencia &&) = delete;

    Sentencia &enlazar(std::int64_t valor);
    Sentencia &enlazar(const std::string &valor);
    Sentencia &enlazar(const char *valor) { return enlazar(std::string(valor)); }
    Sentencia &enlazar(const std::optional<std::string> &valor);  // nothing binds NULL

    // Runs to the next row; false when there are no more.
    bool paso();
    [[nodiscard]] std::int64_t entero(int columna) const;
    [[nodiscard]] std::string texto(int columna) const;  // NULL reads as ""
    [[nodiscard]] std::optional<std::string> textoOpcional(int columna) const;

private:
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
    int siguiente_ = 1;
};

// The service's SQLite database. Not thread-safe: the routes run one at a time.
class BaseDatos
{
public:
    explicit BaseDatos(const std::filesystem::path &archivo);
    ~BaseDatos();
    BaseDatos(const BaseDatos &) = delete;
    BaseDatos &operator=(const BaseDatos &) = delete;

    void ejecutar(const char *sql);  // one or more statements without parameters

    template <class... Valores> Sentencia consulta(std::string_view sql, const Valores &...valores)
    {
        Sentencia s(db_, sql);
        (s.enlazar(valores), ...);
        return s;
    }
    // Runs a statement that returns no rows; yields the number of rows changed.
    template <class... Valores> int cambiar(std::string_view sql, const Valores &...valores)
    {
        consulta(sql, valores...).paso();
        return cambios();
    }

    [[nodiscard]] std::int64_t ultimoId() const;
    [[nodiscard]] int cambios() const;

private:
    sqlite3 *db_ = nullptr;
};
