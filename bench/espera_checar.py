#!/usr/bin/python3
"""Wait benchmark: how long a worker with a stored session waits, from starting asistelo_ridira,
until the attendance tab's action button takes presses with today's state, against the local
worker service; beside it the floor, a bare Qt Quick window that makes the tab's two requests
through a bare QNetworkAccessManager and enables a button when they answer. Also the app's
memory signed in: at the map, at the button, and at its peak after every tab and page was
visited once, beside the peak of its sign-in screen. See bench/README.md.
"""

import argparse
import json
import os
import shutil
import signal
import select
import ssl
import statistics
import subprocess
import sys
import tempfile
import time
import http.client

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.dirname(AQUI)
PYTHON_DEBIAN = "/usr/bin/python3"
PUERTO = 8443  # the one the app is built to talk to; the run has a network of its own
CORREO = "ana.lopez@demo.mx"
CLAVE = "Asistelo2026"
MARCA_RED = "ESPERA_CHECAR_RED_PROPIA"

try:
    from Xlib import X, display as xdisplay
except ImportError:
    if os.path.realpath(sys.executable) != os.path.realpath(PYTHON_DEBIAN) and os.access(PYTHON_DEBIAN, os.X_OK):
        os.execv(PYTHON_DEBIAN, [PYTHON_DEBIAN, os.path.abspath(__file__)] + sys.argv[1:])
    sys.exit("espera_checar: python3-xlib is missing (apt-get install python3-xlib)")

sys.path.insert(0, AQUI)
import arranque  # noqa: E402  the same machinery: Xvfb, /proc, the CPU clock
from arranque import Falla, falla_si  # noqa: E402


def reloj_ns():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC)


def estado_kib(pid, campo):
    with open(f"/proc/{pid}/status") as f:
        for linea in f:
            if linea.startswith(campo + ":"):
                return int(linea.split()[1])
    raise Falla(f"no {campo} in /proc/{pid}/status")


# ---- the service -------------------------------------------------------------------------

class Servicio:
    """The local worker service on the app's port, with the certificates the build trusts."""

    def __init__(self, binario, ca, espera):
        self.datos = tempfile.mkdtemp(prefix="espera_checar_")
        origen = os.path.dirname(ca)
        if not os.path.exists(ca):
            # The service makes its CA where the development build expects it.
            os.makedirs(origen, exist_ok=True)
            primero = subprocess.Popen([binario, "--datos", origen, "--puerto", "0"],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            primero.stdout.readline()
            primero.terminate()
            primero.wait(10)
        for archivo in ("ca.pem", "servidor.pem", "servidor.key"):
            shutil.copy(os.path.join(origen, archivo), self.datos)
        self.ca = os.path.join(self.datos, "ca.pem")
        self.proceso = subprocess.Popen([binario, "--datos", self.datos, "--puerto", str(PUERTO)],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        linea = self.proceso.stdout.readline()
        if not linea.startswith("Escuchando en"):
            self.parar()
            raise Falla(f"the local service did not start on port {PUERTO}")

    def entrar(self):
        """A session for the demo worker, as a sign-in leaves it in the protected store."""
        contexto = ssl.create_default_context(cafile=self.ca)
        conexion = http.client.HTTPSConnection("127.0.0.1", PUERTO, context=contexto, timeout=30)
        conexion.request("POST", "/api/trabajador/auth/login", json.dumps({"correo": CORREO, "password": CLAVE}),
                         {"Content-Type": "application/json"})
        respuesta = conexion.getresponse()
        cuerpo = json.loads(respuesta.read())
        conexion.close()
        falla_si(respuesta.status != 200 or "token" not in cuerpo, f"the sign-in of {CORREO} failed: {cuerpo}")
        return {"SESION_TOKEN": cuerpo["token"], "SESION_NOMBRE": cuerpo["trabajador"]["nombre"],
                "SESION_EMPRESA": cuerpo["trabajador"]["empresa"], "SESION_CLIENTE": cuerpo["clienteId"]}

    def parar(self):
        if self.proceso.poll() is None:
            self.proceso.terminate()
            try:
                self.proceso.wait(10)
            except subprocess.TimeoutExpired:
                self.proceso.kill()
                self.proceso.wait()
        shutil.rmtree(self.datos, ignore_errors=True)


# ---- one run -----------------------------------------------------------------------------

def leer_sonda(ruta):
    """The probe's lines: event -> (monotonic ns, CPU ns, VmRSS KiB, VmHWM KiB), first of each."""
    eventos = {}
    try:
        with open(ruta) as f:
            for linea in f:
                partes = linea.split()
                if len(partes) == 5 and linea.endswith("\n"):
                    eventos.setdefault(partes[0], tuple(int(p) for p in partes[1:]))
    except FileNotFoundError:
        pass
    return eventos


def corrida(comando, binario, pantalla, conexion, entorno_extra, esperar_evento, asentamiento, espera):
    """One start-to-close run. Returns the probe's events and, at the window's map, the monotonic
    time and the program's VmRSS and VmHWM."""
    with tempfile.NamedTemporaryFile(prefix="sonda_", delete=False) as f:
        ruta = f.name
    entorno = arranque.entorno(pantalla)
    entorno.update(entorno_extra)
    entorno["SONDA_SALIDA"] = ruta
    salida = tempfile.TemporaryFile()
    envoltura = ["dbus-run-session", "--", "sh", os.path.join(RAIZ, "tools", "con_llavero.sh")]
    proceso = subprocess.Popen(envoltura + comando, env=entorno, stdin=subprocess.DEVNULL,
                               stdout=salida, stderr=subprocess.STDOUT, start_new_session=True)
    nombre = os.path.basename(binario)
    try:
        limite = time.monotonic() + espera
        mapa = None
        pid = None
        while True:
            while mapa is None and conexion.pending_events():
                evento = conexion.next_event()
                if evento.type == X.MapNotify and not evento.override:
                    momento = reloj_ns()
                    pid = arranque.programa_de(proceso.pid, arranque.pid_de_ventana(conexion, evento.window), binario)
                    falla_si(pid is None, f"could not find the process of {nombre} under pid {proceso.pid}")
                    mapa = (momento, estado_kib(pid, "VmRSS"), estado_kib(pid, "VmHWM"))
            eventos = leer_sonda(ruta)
            if mapa is not None and (esperar_evento is None or esperar_evento in eventos
                                     or "recorrido-fallido" in eventos):
                break
            if proceso.poll() is not None:
                salida.seek(0)
                texto = salida.read().decode(errors="replace").strip()
                raise Falla(f"{nombre} ended early" + (f"; its output:\n{texto}" if texto else ""))
            falla_si(time.monotonic() > limite,
                     f"{nombre}: no {'window' if mapa is None else esperar_evento} within {espera:g} s")
            select.select([conexion], [], [], 0.005)
        falla_si("recorrido-fallido" in eventos, f"{nombre}: the walk through the tabs and pages stopped")
        falla_si("inicio" not in eventos, f"{nombre}: the helper did not note the start")
        time.sleep(asentamiento)
        pico = estado_kib(pid, "VmHWM")
        os.kill(pid, signal.SIGTERM)
        try:
            proceso.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Falla(f"{nombre} did not close within 10 s of SIGTERM")
        return eventos, mapa, pico
    finally:
        if proceso.poll() is None:
            try:
                os.killpg(proceso.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            proceso.wait()
        salida.close()
        os.unlink(ruta)
        conexion.sync()
        while conexion.pending_events():
            conexion.next_event()


# ---- report ------------------------------------------------------------------------------

def cifra(valores):
    return {"mediana": statistics.median(valores), "min": min(valores), "max": max(valores), "corridas": valores}


def imprimir(r):
    print(f"{r['corridas']} runs each (plus {r['calentamiento']} warm-up), {CORREO} with a stored session, "
          f"display {r['pantalla']}")
    app, piso = r["app"], r["minima"]
    print(f"{'':34}{'app':>16}{'floor':>16}{'app/floor':>11}")
    for titulo, clave in (("start to button ready, ms", "espera_ms"), ("CPU to button ready, ms", "cpu_espera_ms"),
                          ("start to window mapped, ms", "mapeo_ms")):
        a, p = app[clave], piso[clave]
        print(f"{titulo:34}{a['mediana']:16.0f}{p['mediana']:16.0f}{a['mediana'] / p['mediana']:10.2f}x")
        print(f"{'  min-max':34}{a['min']:9.0f}-{a['max']:<6.0f}{p['min']:9.0f}-{p['max']:<6.0f}")
    m = r["memoria"]
    print("memory, median MiB")
    print(f"{'  sign-in screen, peak':34}{m['entrada_pico_mib']['mediana']:16.1f}")
    print(f"{'  signed in, RSS at the map':34}{m['rss_mapa_mib']['mediana']:16.1f}")
    print(f"{'  signed in, peak at the button':34}{m['pico_boton_mib']['mediana']:16.1f}"
          f"{piso['pico_boton_mib']['mediana']:16.1f}")
    print(f"{'  signed in, peak after every tab':34}{m['pico_recorrido_mib']['mediana']:16.1f}")
    print(f"{'    and page':34}{'':16}{'':16}{m['razon_recorrido_entrada']:10.2f}x of the sign-in screen")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corridas", type=int, default=7, help="measured runs of each program (default 7)")
    parser.add_argument("--calentamiento", type=int, default=1, help="unmeasured warm-up runs first (default 1)")
    parser.add_argument("--espera", type=float, default=60.0, help="seconds to wait for each step (default 60)")
    parser.add_argument("--build", default=os.path.join(RAIZ, "build"), help="build folder (default build/)")
    parser.add_argument("--json", action="store_true", help="print the results as JSON")
    args = parser.parse_args()
    if args.corridas < 1 or args.calentamiento < 0 or args.espera <= 0:
        parser.error("--corridas must be at least 1, --calentamiento not negative, --espera positive")

    # The app talks to the port it was built for: the run takes a network of its own, so that
    # port is free whatever else runs on this machine.
    if os.environ.get(MARCA_RED) != "1":
        falla = shutil.which("unshare") is None or shutil.which("ip") is None
        if falla:
            sys.exit("espera_checar: needs unshare and ip (util-linux, iproute2)")
        entorno = dict(os.environ, **{MARCA_RED: "1"})
        previo = ["unshare", "-n"] if os.geteuid() == 0 else ["unshare", "-rn"]
        os.execvpe(previo[0], previo + ["sh", "-c", 'ip link set lo up && exec "$@"', "sh",
                                        sys.executable, os.path.abspath(__file__)] + sys.argv[1:], entorno)

    b = os.path.realpath(args.build)
    binarios = {
        "app": os.path.join(b, "asistelo_ridira"),
        "minima": os.path.join(b, "bench", "espera_minima"),
        "ayudante": os.path.join(b, "bench", "sesion_guardada"),
        "sonda": os.path.join(b, "bench", "libsonda.so"),
        "servicio": os.path.join(b, "tools", "demo_service", "asistelo_servicio_demo"),
    }
    for clave, ruta in binarios.items():
        if not os.path.exists(ruta):
            sys.exit(f"espera_checar: {ruta} is not built (ninja -C {args.build} asistelo_ridira espera_minima "
                     "sesion_guardada sonda asistelo_servicio_demo)")
    for herramienta, paquete in (("dbus-run-session", "dbus"), ("gnome-keyring-daemon", "gnome-keyring")):
        if shutil.which(herramienta) is None:
            sys.exit(f"espera_checar: {herramienta} is missing (apt-get install {paquete})")

    servicio = servidor = None
    try:
        servicio = Servicio(binarios["servicio"], os.path.join(b, "demo", "ca.pem"), args.espera)
        sesion = servicio.entrar()
        servidor = arranque.Xvfb(args.espera)
        conexion = xdisplay.Display(servidor.nombre)
        conexion.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        conexion.sync()
        comun = {"SONDA_BOTON": "botonAccion", "SONDA_BIBLIOTECA": binarios["sonda"]}
        ayudante = binarios["ayudante"]
        planes = {
            # Signed in: the wait, then every tab and page for the peak memory.
            "app": ([ayudante, binarios["app"]], binarios["app"], dict(comun, SONDA_RECORRIDO="1", **sesion),
                    "recorrido", 0.0),
            "minima": ([ayudante, binarios["minima"], f"127.0.0.1:{PUERTO}", servicio.ca], binarios["minima"],
                       dict(comun, **sesion), "listo", 0.0),
            # No session: the sign-in screen, for its peak memory once drawn.
            "entrada": ([ayudante, binarios["app"]], binarios["app"], comun, None, 1.0),
        }
        medidas = {clave: [] for clave in planes}
        for vuelta in range(args.calentamiento + args.corridas):
            for clave, (comando, binario, extra, evento, asentamiento) in planes.items():
                eventos, mapa, pico = corrida(comando, binario, servidor.nombre, conexion, extra, evento,
                                              asentamiento, args.espera)
                inicio = eventos["inicio"]
                fila = {"mapeo_ms": (mapa[0] - inicio[0]) / 1e6, "rss_mapa_kib": mapa[1], "pico_kib": pico}
                if "listo" in eventos:
                    listo = eventos["listo"]
                    fila.update(espera_ms=(listo[0] - inicio[0]) / 1e6, cpu_espera_ms=(listo[1] - inicio[1]) / 1e6,
                                pico_boton_kib=listo[3])
                if "recorrido" in eventos:
                    fila["pico_recorrido_kib"] = max(eventos["recorrido"][3], pico)
                if vuelta >= args.calentamiento:
                    medidas[clave].append(fila)
                if not args.json:
                    etiqueta = "warm-up" if vuelta < args.calentamiento else f"run {vuelta - args.calentamiento + 1}"
                    texto = " ".join(f"{k}={v:.0f}" for k, v in fila.items())
                    print(f"  {etiqueta:8} {clave:8} {texto}", file=sys.stderr, flush=True)
        conexion.close()
    except Falla as e:
        sys.exit(f"espera_checar: {e}")
    except KeyboardInterrupt:
        sys.exit("espera_checar: interrupted")
    finally:
        if servidor:
            servidor.parar()
        if servicio:
            servicio.parar()

    def serie(clave, campo, escala=1.0):
        return cifra([fila[campo] / escala for fila in medidas[clave]])

    resultado = {
        "corridas": args.corridas, "calentamiento": args.calentamiento, "pantalla": servidor.nombre,
        "app": {c: serie("app", c) for c in ("espera_ms", "cpu_espera_ms", "mapeo_ms")},
        "minima": {c: serie("minima", c) for c in ("espera_ms", "cpu_espera_ms", "mapeo_ms")},
        "memoria": {
            "entrada_pico_mib": serie("entrada", "pico_kib", 1024.0),
            "rss_mapa_mib": serie("app", "rss_mapa_kib", 1024.0),
            "pico_boton_mib": serie("app", "pico_boton_kib", 1024.0),
            "pico_recorrido_mib": serie("app", "pico_recorrido_kib", 1024.0),
        },
    }
    resultado["minima"]["pico_boton_mib"] = serie("minima", "pico_boton_kib", 1024.0)
    resultado["razones"] = {c: resultado["app"][c]["mediana"] / resultado["minima"][c]["mediana"]
                            for c in ("espera_ms", "cpu_espera_ms", "mapeo_ms")}
    m = resultado["memoria"]
    m["razon_recorrido_entrada"] = m["pico_recorrido_mib"]["mediana"] / m["entrada_pico_mib"]["mediana"]
    if args.json:
        json.dump(resultado, sys.stdout, indent=2)
        print()
    else:
        imprimir(resultado)


if __name__ == "__main__":
    main()
