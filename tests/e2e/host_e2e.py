#!/usr/bin/env python3
"""The program the worker starts, in a real X display with a window manager: the window appears
once the app is ready (titled "Asistelo", its frame 520 by 900 at 10, 10), a second start brings
it back from the taskbar and ends with code 0, closing it ends the process with code 0, a copy
that was killed does not keep the next one from starting, and a program without its app beside it
ends with code 1 and shows nothing.

Usage: host_e2e.py PROGRAM SCREENSHOT_DIR. Needs DISPLAY on a display of its own (the window
manager it starts must be the only one there), openbox, and a Secret Service (run it under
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
revisadas = []


def revisar(condicion, mensaje):
    revisadas.append(mensaje)
    print(("ok   " if condicion else "FAIL ") + mensaje, flush=True)
    if not condicion:
        fallos.append(mensaje)


def iniciar_gestor(d):
    """Starts openbox on this display and waits until it manages windows."""
    gestor = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    marca = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
    fin = time.monotonic() + 15
    while time.monotonic() < fin and gestor.poll() is None:
        if d.screen().root.get_full_property(marca, X.AnyPropertyType):
            return gestor
        time.sleep(0.05)
    gestor.kill()
    raise SystemExit("openbox did not start (apt-get install openbox)")


def ventanas(ventana, profundidad=3):
    """The window and its descendants: under a window manager a program's window sits in a frame."""
    yield ventana
    if profundidad:
        for hija in ventana.query_tree().children:
            yield from ventanas(hija, profundidad - 1)


def esperar_ventana(d, titulo, proceso, plazo):
    """The program's window with this title once it is mapped, or None."""
    raiz = d.screen().root
    fin = time.monotonic() + plazo
    while time.monotonic() < fin and proceso.poll() is None:
        try:
            for v in ventanas(raiz):
                if v.get_wm_name() == titulo and v.get_attributes().map_state == X.IsViewable:
                    return v
        except Exception:  # a window went away meanwhile
            pass
        time.sleep(0.02)
    return None


def marco(d, ventana):
    """The top-level window that holds this one: the window manager's frame."""
    raiz = d.screen().root
    while True:
        padre = ventana.query_tree().parent
        if padre == raiz:
            return ventana
        ventana = padre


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


def minimizar(d, ventana):
    """Asks the window manager to iconify the window, as its minimise button does."""
    raiz = d.screen().root
    evento = protocol.event.ClientMessage(window=ventana, client_type=d.intern_atom("WM_CHANGE_STATE"),
                                          data=(32, [3, 0, 0, 0, 0]))
    raiz.send_event(evento, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    d.flush()


def esperar_estado(ventana, visible, plazo):
    fin = time.monotonic() + plazo
    while time.monotonic() < fin:
        if (ventana.get_attributes().map_state == X.IsViewable) == visible:
            return True
        time.sleep(0.05)
    return False


def cerrar(d, ventana):
    protocolos = d.intern_atom("WM_PROTOCOLS")
    borrar = d.intern_atom("WM_DELETE_WINDOW")
    evento = protocol.event.ClientMessage(window=ventana, client_type=protocolos, data=(32, [borrar, X.CurrentTime, 0, 0, 0]))
    ventana.send_event(evento)
    d.flush()


def main():
    programa, capturas = sys.argv[1], sys.argv[2]
    d = display.Display()
    gestor = iniciar_gestor(d)
    try:
        return probar(d, programa, capturas)
    finally:
        gestor.terminate()


def probar(d, programa, capturas):
    inicio = time.monotonic()
    proceso = subprocess.Popen([programa], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    ventana = esperar_ventana(d, "Asistelo", proceso, 30)
    revisar(ventana is not None, "the window appears")
    if ventana is None:
        proceso.kill()
        print(proceso.stderr.read().decode(errors="replace"))
        return 1
    print(f"     time to window: {(time.monotonic() - inicio) * 1000:.0f} ms")
    # The frame settles once the program has measured it.
    exterior = marco(d, ventana)
    revisar(exterior != ventana, "the window manager framed the window")
    fin = time.monotonic() + 5
    while True:
        g = exterior.get_geometry()
        fuera = (g.x, g.y, g.width + 2 * g.border_width, g.height + 2 * g.border_width)
        if fuera == (10, 10, 520, 900) or time.monotonic() > fin:
            break
        time.sleep(0.05)
    revisar(fuera[2:] == (520, 900), f"outer size 520 by 900 (is {fuera[2]} by {fuera[3]})")
    revisar(fuera[:2] == (10, 10), f"frame at 10, 10 (is {fuera[0]}, {fuera[1]})")
    dentro = ventana.get_geometry()
    revisar(dentro.width < 520 and dentro.height < 900, f"the inside is smaller than the frame ({dentro.width} by {dentro.height})")
    time.sleep(0.5)
    os.makedirs(capturas, exist_ok=True)
    guardar_png(ventana, os.path.join(capturas, "host_inicio.png"))

    # One running copy: a second start brings the first forward, minimised or not, and ends with 0.
    minimizar(d, ventana)
    revisar(esperar_estado(ventana, False, 5), "the window minimises")
    segunda = subprocess.run([programa], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
    revisar(segunda.returncode == 0, f"a second start exits with 0 (got {segunda.returncode})")
    revisar(esperar_estado(ventana, True, 5), "the second start brings the running window back")
    revisar(proceso.poll() is None, "the running copy goes on")

    cerrar(d, ventana)
    try:
        codigo = proceso.wait(10)
    except subprocess.TimeoutExpired:
        proceso.kill()
        codigo = None
    revisar(codigo == 0, f"closing the window exits with 0 (got {codigo})")

    # A copy that died leaves its lock behind; the next start takes it over and shows its window.
    muerta = subprocess.Popen([programa], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    revisar(esperar_ventana(d, "Asistelo", muerta, 30) is not None, "a new copy starts after the last one closed")
    muerta.kill()
    muerta.wait(10)
    nueva = subprocess.Popen([programa], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    tras_caida = esperar_ventana(d, "Asistelo", nueva, 30)
    revisar(tras_caida is not None, "after a copy was killed, the next start shows its window")
    if tras_caida is not None:
        cerrar(d, tras_caida)
    try:
        nueva.wait(10)
    except subprocess.TimeoutExpired:
        nueva.kill()

    # Without its app beside it the program cannot create the engine's content.
    with tempfile.TemporaryDirectory() as solo:
        copia = os.path.join(solo, os.path.basename(programa))
        shutil.copy(programa, copia)
        sin_app = subprocess.run([copia], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        revisar(sin_app.returncode == 1, f"no app beside the program exits with 1 (got {sin_app.returncode})")

    print(f"{len(revisadas) - len(fallos)} passed, {len(fallos)} failed")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
