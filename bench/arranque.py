#!/usr/bin/python3
"""Startup benchmark: asistelo_ridira against the smallest comparable Qt Quick window.

For each program, several runs, alternating between the two: start it inside a private D-Bus
session with a throwaway keyring (tools/con_llavero.sh), time it from process start to its
window being mapped on a private Xvfb, let it idle, then read its peak resident memory and
the CPU it used while idle, and close it. Prints medians and the app/minimal ratios.
See bench/README.md.
"""

import argparse
import json
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PYTHON_DEBIAN = "/usr/bin/python3"

try:
    from Xlib import X, display as xdisplay, error as xerror
except ImportError:
    # Debian's python3-xlib lives in the system interpreter's path; another python3 on PATH
    # (a pyenv or venv one) does not see it, so hand over to the system one.
    if os.path.realpath(sys.executable) != os.path.realpath(PYTHON_DEBIAN) and os.access(PYTHON_DEBIAN, os.X_OK):
        os.execv(PYTHON_DEBIAN, [PYTHON_DEBIAN, os.path.abspath(__file__)] + sys.argv[1:])
    sys.exit("arranque: python3-xlib is missing (apt-get install python3-xlib)")


class Falla(Exception):
    """A run could not be measured; the message says why."""


def falla_si(condicion, mensaje):
    if condicion:
        raise Falla(mensaje)


# ---- /proc -------------------------------------------------------------------------------

def hijos(pid):
    """Direct children of pid (every thread's children)."""
    resultado = []
    try:
        for tid in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{tid}/children") as f:
                resultado += [int(p) for p in f.read().split()]
    except OSError:
        pass
    return resultado


def descendientes(pid):
    pendientes, vistos = [pid], []
    while pendientes:
        for h in hijos(pendientes.pop()):
            if h not in vistos:
                vistos.append(h)
                pendientes.append(h)
    return vistos


def ejecutable(pid):
    try:
        return os.path.realpath(f"/proc/{pid}/exe")
    except OSError:
        return None


def cpu_ns(pid):
    """CPU time of pid, in nanoseconds: the scheduler's own count for the whole process (finer
    than a clock tick), read through its CPU-time clock, so threads that have ended still count."""
    try:
        return time.clock_gettime_ns(((~pid) << 3) | 2)  # the process's scheduler clock
    except OSError as e:
        raise Falla(f"cannot read the CPU time of {pid}: {e}")


def vmhwm_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for linea in f:
            if linea.startswith("VmHWM:"):
                return int(linea.split()[1])
    raise Falla(f"no VmHWM in /proc/{pid}/status")


# ---- Xvfb --------------------------------------------------------------------------------

class Xvfb:
    """A private X server on a free display, chosen by Xvfb itself (-displayfd)."""

    def __init__(self, espera):
        binario = shutil.which("Xvfb")
        falla_si(binario is None, "Xvfb is missing (apt-get install xvfb)")
        lectura, escritura = os.pipe()
        self.proceso = subprocess.Popen(
            [binario, "-displayfd", str(escritura), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(escritura,), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        os.close(escritura)
        numero = b""
        limite = time.monotonic() + espera
        while not numero.endswith(b"\n"):
            listos, _, _ = select.select([lectura], [], [], max(0.0, limite - time.monotonic()))
            trozo = os.read(lectura, 16) if listos else b""
            if not trozo:
                os.close(lectura)
                error = self._parar()
                raise Falla("Xvfb did not start" + (f": {error.strip()}" if error else ""))
            numero += trozo
        os.close(lectura)
        self.nombre = ":" + numero.decode().strip()

    def _parar(self):
        if self.proceso.poll() is None:
            self.proceso.terminate()
        try:
            _, error = self.proceso.communicate(timeout=5)
        except subprocess.TimeoutExpired:
            self.proceso.kill()
            _, error = self.proceso.communicate()
        return error.decode(errors="replace") if error else ""

    def parar(self):
        self._parar()


# ---- one run -----------------------------------------------------------------------------

def entorno(pantalla):
    env = dict(os.environ)
    for variable in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY"):
        env.pop(variable, None)
    env["DISPLAY"] = pantalla
    return env


def pid_de_ventana(conexion, ventana):
    atomo = conexion.intern_atom("_NET_WM_PID")
    try:
        propiedad = ventana.get_full_property(atomo, X.AnyPropertyType)
    except xerror.XError:
        return None
    return int(propiedad.value[0]) if propiedad and len(propiedad.value) else None


def programa_de(lanzado, ventana_pid, binario):
    """The program's own pid among the descendants of the launched dbus-run-session."""
    debajo = descendientes(lanzado)
    if ventana_pid in debajo:
        return ventana_pid
    for pid in debajo:
        if ejecutable(pid) == binario:
            return pid
    return None


def corrida(binario, pantalla, conexion, asentamiento, reposo, espera):
    """One start-to-close run; returns (ms to map, peak RSS in KiB, CPU ms in the settling time
    after the map, idle CPU in % of one core, CPU ms up to the map)."""
    salida = tempfile.TemporaryFile()
    comando = ["dbus-run-session", "--", "sh", os.path.join(RAIZ, "tools", "con_llavero.sh"), binario]
    # A process group of its own, so that whatever is left of a failed run (the D-Bus daemon,
    # the keyring) can be ended with it.
    inicio = time.perf_counter()
    proceso = subprocess.Popen(comando, env=entorno(pantalla), stdin=subprocess.DEVNULL,
                               stdout=salida, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        ventana = None
        limite = inicio + espera
        while ventana is None:
            while ventana is None and conexion.pending_events():
                evento = conexion.next_event()
                if evento.type == X.MapNotify and not evento.override:
                    mapeo = time.perf_counter()
                    ventana = evento.window
            if ventana is not None:
                break
            if proceso.poll() is not None:
                salida.seek(0)
                texto = salida.read().decode(errors="replace").strip()
                raise Falla(f"{os.path.basename(binario)} ended before showing a window"
                            + (f"; its output:\n{texto}" if texto else ""))
            restante = limite - time.perf_counter()
            falla_si(restante <= 0, f"{os.path.basename(binario)} showed no window within {espera:g} s")
            select.select([conexion], [], [], min(restante, 0.05))

        pid = programa_de(proceso.pid, pid_de_ventana(conexion, ventana), binario)
        falla_si(pid is None, f"could not find the process of {binario} under pid {proceso.pid}")

        # The first frames are drawn just after the map: their CPU is counted apart, so that
        # the idle figure shows only what runs when nothing happens (timers, animations).
        ns_mapeo = cpu_ns(pid)
        time.sleep(asentamiento)
        ns_antes = cpu_ns(pid)
        reloj_antes = time.perf_counter()
        time.sleep(reposo)
        ns_despues = cpu_ns(pid)
        reloj_despues = time.perf_counter()
        pico = vmhwm_kib(pid)
        cpu = 100.0 * (ns_despues - ns_antes) / 1e9 / (reloj_despues - reloj_antes)
        cpu_inicial = (ns_antes - ns_mapeo) / 1e6

        os.kill(pid, signal.SIGTERM)
        try:
            proceso.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Falla(f"{os.path.basename(binario)} did not close within 10 s of SIGTERM")
        return (mapeo - inicio) * 1000.0, pico, cpu_inicial, cpu, ns_mapeo / 1e6
    finally:
        if proceso.poll() is None:
            try:
                os.killpg(proceso.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            proceso.wait()
        salida.close()
        # Drop events of this run (its unmap and destroy) before the next starts.
        conexion.sync()
        while conexion.pending_events():
            conexion.next_event()


# ---- report ------------------------------------------------------------------------------

def resumen(tiempos, picos, iniciales, cpus, previos):
    return {
        "mapeo_ms": {"mediana": statistics.median(tiempos), "min": min(tiempos), "max": max(tiempos),
                     "corridas": tiempos},
        "cpu_mapeo_ms": {"mediana": statistics.median(previos), "corridas": previos},
        "rss_pico_mib": {"mediana": statistics.median(picos) / 1024.0,
                         "corridas": [p / 1024.0 for p in picos]},
        "cpu_asentamiento_ms": {"mediana": statistics.median(iniciales), "corridas": iniciales},
        "cpu_reposo_pct": {"mediana": statistics.median(cpus), "corridas": cpus},
    }


def razon(a, b):
    return a / b if b else None


def texto_razon(valor):
    return "n/a" if valor is None else f"{valor:.2f}x"


def imprimir(resultado):
    app, minima = resultado["programas"]["app"], resultado["programas"]["minima"]
    print(f"{resultado['corridas']} runs each (plus {resultado['calentamiento']} warm-up), "
          f"{resultado['asentamiento_s']:g} s settling + {resultado['reposo_s']:g} s idle, "
          f"display {resultado['pantalla']}")
    print(f"{'':24}{'app':>14}{'minimal':>14}{'app/minimal':>14}")
    filas = [
        ("time to map, median ms", "mapeo_ms", "{:.0f}"),
        ("CPU to map, median ms", "cpu_mapeo_ms", "{:.0f}"),
        ("peak RSS, median MiB", "rss_pico_mib", "{:.1f}"),
        ("settling CPU, median ms", "cpu_asentamiento_ms", "{:.1f}"),
        ("idle CPU, median %", "cpu_reposo_pct", "{:.2f}"),
    ]
    for titulo, clave, formato in filas:
        # The settling CPU is a few ms on each side: a ratio of two small figures says little, the
        # difference says how much the app's first frames cost over the bare window's.
        comparacion = (f"{resultado['diferencias'][clave]:+.1f} ms" if clave in resultado["diferencias"]
                       else texto_razon(resultado["razones"][clave]))
        print(f"{titulo:24}{formato.format(app[clave]['mediana']):>14}"
              f"{formato.format(minima[clave]['mediana']):>14}{comparacion:>14}")
    rango = "{:.0f}-{:.0f}"
    print(f"{'time to map, min-max ms':24}"
          f"{rango.format(app['mapeo_ms']['min'], app['mapeo_ms']['max']):>14}"
          f"{rango.format(minima['mapeo_ms']['min'], minima['mapeo_ms']['max']):>14}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corridas", type=int, default=7, help="measured runs of each program (default 7)")
    parser.add_argument("--calentamiento", type=int, default=1,
                        help="unmeasured warm-up runs of each program first (default 1)")
    parser.add_argument("--asentamiento", type=float, default=1.0,
                        help="seconds after the map while the first frames are drawn, before the idle time (default 1)")
    parser.add_argument("--reposo", type=float, default=3.0, help="seconds of idle measured (default 3)")
    parser.add_argument("--espera", type=float, default=60.0, help="seconds to wait for a window (default 60)")
    parser.add_argument("--build", default=os.path.join(RAIZ, "build"), help="build folder (default build/)")
    parser.add_argument("--json", action="store_true", help="print the results as JSON")
    args = parser.parse_args()
    if args.corridas < 1 or args.calentamiento < 0 or args.asentamiento < 0 or args.reposo <= 0 or args.espera <= 0:
        parser.error("--corridas must be at least 1, --calentamiento and --asentamiento not negative, "
                     "--reposo and --espera positive")

    programas = {
        "app": os.path.realpath(os.path.join(args.build, "asistelo_ridira")),
        "minima": os.path.realpath(os.path.join(args.build, "bench", "ventana_minima")),
    }
    objetivos = {"app": "asistelo_ridira", "minima": "ventana_minima"}
    for clave, ruta in programas.items():
        if not os.access(ruta, os.X_OK):
            sys.exit(f"arranque: {ruta} is not built (ninja -C {args.build} {objetivos[clave]})")
    for herramienta, paquete in (("dbus-run-session", "dbus"), ("gnome-keyring-daemon", "gnome-keyring")):
        if shutil.which(herramienta) is None:
            sys.exit(f"arranque: {herramienta} is missing (apt-get install {paquete})")

    try:
        servidor = Xvfb(args.espera)
    except Falla as e:
        sys.exit(f"arranque: {e}")
    try:
        conexion = xdisplay.Display(servidor.nombre)
        conexion.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        conexion.sync()
        medidas = {clave: ([], [], [], [], []) for clave in programas}
        for vuelta in range(args.calentamiento + args.corridas):
            for clave, ruta in programas.items():
                tiempo, pico, inicial, cpu, previa = corrida(ruta, servidor.nombre, conexion,
                                                             args.asentamiento, args.reposo, args.espera)
                if vuelta >= args.calentamiento:
                    for lista, valor in zip(medidas[clave], (tiempo, pico, inicial, cpu, previa)):
                        lista.append(valor)
                if not args.json:
                    etiqueta = "warm-up" if vuelta < args.calentamiento else f"run {vuelta - args.calentamiento + 1}"
                    print(f"  {etiqueta:8} {clave:7} {tiempo:6.0f} ms to map ({previa:4.0f} ms CPU) {pico / 1024.0:7.1f} MiB "
                          f"{inicial:5.0f} ms settling CPU {cpu:6.2f} % idle CPU",
                          file=sys.stderr, flush=True)
        conexion.close()
    except Falla as e:
        sys.exit(f"arranque: {e}")
    except KeyboardInterrupt:
        sys.exit("arranque: interrupted")
    finally:
        servidor.parar()

    resultados = {clave: resumen(*valores) for clave, valores in medidas.items()}
    resultado = {
        "corridas": args.corridas,
        "calentamiento": args.calentamiento,
        "asentamiento_s": args.asentamiento,
        "reposo_s": args.reposo,
        "pantalla": servidor.nombre,
        "programas": resultados,
        "razones": {clave: razon(resultados["app"][clave]["mediana"], resultados["minima"][clave]["mediana"])
                    for clave in resultados["app"]},
        # app minus minimal, in ms, for the figure that is compared by its difference
        "diferencias": {"cpu_asentamiento_ms": resultados["app"]["cpu_asentamiento_ms"]["mediana"]
                        - resultados["minima"]["cpu_asentamiento_ms"]["mediana"]},
    }
    if args.json:
        json.dump(resultado, sys.stdout, indent=2)
        print()
    else:
        imprimir(resultado)


if __name__ == "__main__":
    main()
