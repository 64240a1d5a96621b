#!/usr/bin/env python3
"""Copies a TrueType font under another family name.

The app bundles its icon font and asks for it by family. A system font of the same family (another
version, with other code points) must never stand in for it, so the bundled copy gets a family
of its own: the name table's family, full and typographic family names (and the PostScript
name, without spaces) are replaced; every other table is copied as it is.

    renombrar.py ORIGEN DESTINO FAMILIA
"""
import struct
import sys

FAMILIA, COMPLETO, POSTSCRIPT, FAMILIA_TIPOGRAFICA = 1, 4, 6, 16


def suma(datos):
    """The checksum of a table: its big-endian 32-bit words (zero-padded), added modulo 2^32."""
    datos += b"\0" * (-len(datos) % 4)
    return sum(struct.unpack(f">{len(datos) // 4}I", datos)) & 0xFFFFFFFF


def codificar(texto, plataforma):
    # Unicode (0) and Windows (3) names are UTF-16BE; Macintosh (1) names are single-byte Roman.
    return texto.encode("utf-16-be") if plataforma in (0, 3) else texto.encode("mac_roman")


def tabla_de_nombres(datos, familia):
    formato, cuenta, inicio = struct.unpack_from(">HHH", datos, 0)
    if formato != 0:
        raise SystemExit(f"name table format {formato} is not handled")
    nuevos = {FAMILIA: familia, COMPLETO: familia, FAMILIA_TIPOGRAFICA: familia,
              POSTSCRIPT: familia.replace(" ", "")}
    registros, cadenas = [], bytearray()
    for i in range(cuenta):
        plataforma, codificacion, idioma, nombre, largo, desde = struct.unpack_from(">6H", datos, 6 + 12 * i)
        texto = datos[inicio + desde:inicio + desde + largo]
        if nombre in nuevos:
            texto = codificar(nuevos[nombre], plataforma)
        registros.append(struct.pack(">6H", plataforma, codificacion, idioma, nombre, len(texto), len(cadenas)))
        cadenas += texto
    return struct.pack(">HHH", 0, cuenta, 6 + 12 * cuenta) + b"".join(registros) + bytes(cadenas)


def renombrar(fuente, familia):
    version, cuenta = struct.unpack_from(">IH", fuente, 0)
    entradas = [struct.unpack_from(">4sIII", fuente, 12 + 16 * i) for i in range(cuenta)]
    tablas = {etiqueta: bytearray(fuente[desde:desde + largo]) for etiqueta, _, desde, largo in entradas}
    if b"name" not in tablas or b"head" not in tablas:
        raise SystemExit("not a TrueType font with name and head tables")
    tablas[b"name"] = bytearray(tabla_de_nombres(bytes(tablas[b"name"]), familia))
    struct.pack_into(">I", tablas[b"head"], 8, 0)  # checkSumAdjustment, set once the file is whole

    etiquetas = sorted(tablas)
    potencia = 1 << (len(etiquetas).bit_length() - 1)
    cabecera = struct.pack(">IHHHH", version, len(etiquetas), potencia * 16,
                           potencia.bit_length() - 1, len(etiquetas) * 16 - potencia * 16)
    desde = 12 + 16 * len(etiquetas)
    directorio, cuerpo = bytearray(), bytearray()
    for etiqueta in etiquetas:
        datos = bytes(tablas[etiqueta])
        if etiqueta == b"head":
            inicio_head = desde + len(cuerpo)
        directorio += struct.pack(">4sIII", etiqueta, suma(datos), desde + len(cuerpo), len(datos))
        cuerpo += datos + b"\0" * (-len(datos) % 4)
    salida = bytearray(cabecera + directorio + cuerpo)
    struct.pack_into(">I", salida, inicio_head + 8, (0xB1B0AFBA - suma(bytes(salida))) & 0xFFFFFFFF)
    return bytes(salida)


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    origen, destino, familia = sys.argv[1:]
    with open(origen, "rb") as f:
        fuente = f.read()
    with open(destino, "wb") as f:
        f.write(renombrar(fuente, familia))


if __name__ == "__main__":
    main()
