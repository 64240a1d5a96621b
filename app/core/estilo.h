/*
 * Holds the look of the app as plain data: a set of fixed brand colours, and a value type that
 * carries one complete theme to QML. Some theme fields start from the brand colours or fixed
 * sizes, while the rest have no usable value until the theme's builder fills them in.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Brand colours named across the app.
namespace marca {
// Three components leave alpha at its default of 255, so these colours are all opaque. Being
// inline, each is one object shared by every source file that includes this header.
inline const QColor naranja{0xFF, 0x79, 0x00};
inline const QColor naranjaClaro{0xFF, 0x9A, 0x3D};
inline const QColor navy{0x0F, 0x27, 0x42};
inline const QColor superficieOscura{0x17, 0x1B, 0x2E};
inline const QColor paginaOscura{0x0F, 0x12, 0x20};
inline const QColor paginaCrema{0xFF, 0xF8, 0xF1};
inline const QColor rojoError{0xB9, 0x1C, 0x1C};
inline const QColor navyAviso{0x0B, 0x1D, 0x33};
inline const QColor verdeExito{0x15, 0x80, 0x3D};
} // namespace marca

// One visual theme: the colours, radii and heights that the views and the Material
// style are given. Built by Tema::base for light or dark.
class Estilo
{
    // A gadget has no signals, so QML cannot be told that a single field changed. The properties
    // are constant and read-only there, and a change of theme has to arrive as a whole new value.
    Q_GADGET
    QML_VALUE_TYPE(estilo)
    Q_PROPERTY(bool oscuro MEMBER oscuro CONSTANT)
    Q_PROPERTY(QColor primario MEMBER primario CONSTANT)
    Q_PROPERTY(QColor naranja MEMBER naranja CONSTANT)
    Q_PROPERTY(QColor naranjaClaro MEMBER naranjaClaro CONSTANT)
    Q_PROPERTY(QColor navy MEMBER navy CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor exito MEMBER exito CONSTANT)
    Q_PROPERTY(QColor fondo MEMBER fondo CONSTANT)
    Q_PROPERTY(QColor barra MEMBER barra CONSTANT)
    Q_PROPERTY(QColor barraTexto MEMBER barraTexto CONSTANT)
    Q_PROPERTY(QColor tarjeta MEMBER tarjeta CONSTANT)
    Q_PROPERTY(QColor bordeTarjeta MEMBER bordeTarjeta CONSTANT)
    Q_PROPERTY(QColor texto MEMBER texto CONSTANT)
    Q_PROPERTY(QColor textoSecundario MEMBER textoSecundario CONSTANT)
    Q_PROPERTY(QColor icono MEMBER icono CONSTANT)
    Q_PROPERTY(QColor bordeCampo MEMBER bordeCampo CONSTANT)
    Q_PROPERTY(QColor navFondo MEMBER navFondo CONSTANT)
    Q_PROPERTY(QColor navIndicador MEMBER navIndicador CONSTANT)
    Q_PROPERTY(QColor navIconoInactivo MEMBER navIconoInactivo CONSTANT)
    Q_PROPERTY(QColor avisoInfo MEMBER avisoInfo CONSTANT)
    Q_PROPERTY(int radioTarjeta MEMBER radioTarjeta CONSTANT)
    Q_PROPERTY(int espacioTarjeta MEMBER espacioTarjeta CONSTANT)
    Q_PROPERTY(int radioCampo MEMBER radioCampo CONSTANT)
    Q_PROPERTY(int rellenoCampo MEMBER rellenoCampo CONSTANT)
    Q_PROPERTY(int radioBoton MEMBER radioBoton CONSTANT)
    Q_PROPERTY(int altoBoton MEMBER altoBoton CONSTANT)
    Q_PROPERTY(int altoBotonContorno MEMBER altoBotonContorno CONSTANT)
    Q_PROPERTY(int altoNav MEMBER altoNav CONSTANT)

public:
    bool oscuro = false;
    // A default QColor is invalid, not a chosen colour: this and the other colours without an
    // initializer must be assigned before the theme is used.
    QColor primario;
    // Brand colours serve light and dark alike unless the builder overrides them.
    QColor naranja = marca::naranja;
    QColor naranjaClaro = marca::naranjaClaro;
    QColor navy = marca::navy;
    QColor error = marca::rojoError;
    QColor exito = marca::verdeExito;
    QColor fondo;
    QColor barra;
    QColor barraTexto = Qt::white;
    QColor tarjeta;
    QColor bordeTarjeta;
    QColor texto;
    QColor textoSecundario;
    // Icons and accents on the page's surfaces.
    QColor icono;
    // Unlike the surfaces around it, this border has a default of its own, so a theme that leaves
    // it alone still gets a valid colour.
    QColor bordeCampo{0xD5, 0xDE, 0xE8};
    QColor navFondo;
    QColor navIndicador;
    QColor navIconoInactivo;
    QColor avisoInfo = marca::navyAviso;
    // Sizes start with usable values, so a theme need only set those that differ.
    int radioTarjeta = 16;
    int espacioTarjeta = 12;
    int radioCampo = 16;
    int rellenoCampo = 16;
    int radioBoton = 12;
    int altoBoton = 50;
    int altoBotonContorno = 48;
    int altoNav = 68;

    // Compares field by field, so themes that differ in one radius are unequal. A field added
    // later joins the comparison by itself, provided its type has an equality operator.
    bool operator==(const Estilo &) const = default;
};
