#!/usr/bin/env python3
"""The program the worker starts, in a real X display: the window appears once the app is
ready (titled "Asistelo", 520 by 900 at 10, 10), closing it ends the process with code 0, and
a program without its app beside it ends with code 1 and shows nothing.

Usage: host_e2e.py PROGRAM SCREENSHOT_DIR. Needs DISPLAY and a Secret Service (run it under
dbus-run-session with tools/con_llavero.sh)."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from Xlib import X, display, protocol

fallos = []


def revisar(condicion, mensaje):
    print(("ok   " if condicion else "FAIL ") + mensaje, flush=True)
    if not condicion:
        fallos.append(mensaje)


def esperar_ventana(d, titulo, proceso, plazo):
    """The top-level window with this title once it is mapped, or None."""
    raiz = d.screen().root
    raiz.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    fin = time.monotonic() + plazo
    while time.monotonic() < fin and proceso.poll() is None:
        for hija in raiz.query_tree().children:
            try:
                if hija.get_wm_name() == titulo and hija.get_attributes().map_state == X.IsViewable:
                    return hija
            except Exception:  # the window went away meanwhile
                pass
        while d.pending_events():
            d.next_event()
        time.sleep(0.02)
    return None


def guardar_png(ventana, ruta):
    g = ventana.get_geometry()
    imagen = ventana.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
    datos = imagen.data
    filas = b"".join(
        b"\x00" + bytes(v for i in range(0, g.width * 4, 4) for v in (datos[y * g.width * 4 + i + 2],
                                                                     datos[y * g.width * 4 + i + 1],
                                                                     datos[y * g.width * 4 + i]))
        for y in range(g.height))

    def trozo(tipo, contenido):
        return struct.pack(">I", len(contenido)) + tipo + contenido + struct.pack(">I", zlib.crc32(tipo + contenido))

    with open(ruta, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", struct.pack(">IIBBBBB", g.width, g.height, 8, 2, 0, 0, 0))
                + trozo(b"IDAT", zlib.compress(filas)) + trozo(b"IEND", b""))


def cerrar(d, ventana):
    protocolos = d.intern_atom("WM_PROTOCOLS")
    borrar = d.intern_atom("WM_DELETE_WINDOW")
    evento = protocol.event.ClientMessage(window=ventana, client_type=protocolos, data=(32, [borrar, X.CurrentTime, 0, 0, 0]))
    ventana.send_event(evento)
    d.flush()


def main():
    programa, capturas = sys.argv[1], sys.argv[2]
    d = display.Display()

    inicio = time.monotonic()
    proceso = subprocess.Popen([programa], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    ventana = esperar_ventana(d, "Asistelo", proceso, 30)
    revisar(ventana is not None, "the window appears")
    if ventana is None:
        proceso.kill()
        print(proceso.stderr.read().decode(errors="replace"))
        return 1
    print(f"     time to window: {(time.monotonic() - inicio) * 1000:.0f} ms")
    g = ventana.get_geometry()
    revisar((g.width, g.height) == (520, 900), f"520 by 900 (is {g.width} by {g.height})")
    pos = ventana.translate_coords(d.screen().root, 0, 0)
    revisar((-pos.x, -pos.y) == (10, 10), f"at 10, 10 (is {-pos.x}, {-pos.y})")
    time.sleep(0.5)
    os.makedirs(capturas, exist_ok=True)
    guardar_png(ventana, os.path.join(capturas, "host_inicio.png"))

    cerrar(d, ventana)
    try:
        codigo = proceso.wait(10)
    except subprocess.TimeoutExpired:
        proceso.kill()
        codigo = None
    revisar(codigo == 0, f"closing the window exits with 0 (got {codigo})")

    # Without its app beside it the program cannot create the engine's content.
    with tempfile.TemporaryDirectory() as solo:
        copia = os.path.join(solo, os.path.basename(programa))
        shutil.copy(programa, copia)
        sin_app = subprocess.run([copia], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        revisar(sin_app.returncode == 1, f"no app beside the program exits with 1 (got {sin_app.returncode})")

    print(f"{3 + 1 + 1 - len(fallos)} passed, {len(fallos)} failed")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
