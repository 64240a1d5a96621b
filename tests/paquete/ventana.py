#!/usr/bin/env python3
"""The installed program in its fresh root: it starts, shows its window titled "Asistelo" with the
window class that the desktop entry names, draws the app in it, and closing the window ends it
with code 0.

Usage: ventana.py CLASS SCREENSHOT COMMAND... (COMMAND starts the program, e.g. through chroot).
Needs DISPLAY and a Secret Service on the session bus."""
import os
import subprocess
import sys
import time

from Xlib import display

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from host_e2e import cerrar, esperar_ventana, fallos, guardar_png, revisadas, revisar  # noqa: E402


def colores(ruta):
    """Distinct colours of the saved screenshot: one means nothing was drawn."""
    import zlib
    with open(ruta, "rb") as f:
        datos = f.read()
    ancho = int.from_bytes(datos[16:20], "big")
    inicio = datos.index(b"IDAT") + 4
    filas = zlib.decompress(datos[inicio:datos.index(b"IEND") - 8])
    paso = 1 + ancho * 3
    return {filas[i:i + 3] for f in range(0, len(filas), paso) for i in range(f + 1, f + paso, 3)}


def main():
    clase, captura, orden = sys.argv[1], sys.argv[2], sys.argv[3:]
    d = display.Display()
    proceso = subprocess.Popen(orden, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    inicio = time.monotonic()
    ventana = esperar_ventana(d, "Asistelo", proceso, 60)
    revisar(ventana is not None, "the installed program shows its window")
    if ventana is None:
        proceso.kill()
        print(proceso.stderr.read().decode(errors="replace"))
        return 1
    print(f"     time to window: {(time.monotonic() - inicio) * 1000:.0f} ms")
    wm_class = ventana.get_wm_class()
    revisar(wm_class is not None and wm_class[1] == clase, f"window class {wm_class} matches StartupWMClass={clase}")
    time.sleep(1)
    os.makedirs(os.path.dirname(captura), exist_ok=True)
    guardar_png(ventana, captura)
    revisar(len(colores(captura)) > 20, f"the app is drawn in the window ({captura})")
    cerrar(d, ventana)
    try:
        codigo = proceso.wait(15)
    except subprocess.TimeoutExpired:
        proceso.kill()
        codigo = None
    revisar(codigo == 0, f"closing the window exits with 0 (got {codigo})")
    errores = proceso.stderr.read().decode(errors="replace")
    faltan = [linea for linea in errores.splitlines() if "is not installed" in linea or "not found" in linea]
    revisar(not faltan, "no module or plugin reported missing" + "".join("\n     " + f for f in faltan))
    print(f"{len(revisadas) - len(fallos)} passed, {len(fallos)} failed")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
