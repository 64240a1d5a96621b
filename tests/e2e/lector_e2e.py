#!/usr/bin/env python3
"""Signs in as a screen-reader user does: the program the worker starts, against the local
worker service, driven only through the accessibility bus (AT-SPI): controls found by role and
name, pressed by their press action, keystrokes typed into what has the focus, and what the
reader is told (focus, names, busy state, announcements) read from the bus.

A refused password is announced; "Primera vez u olvidé mi contraseña" is reached by Tab and
opened by Space; the employer of a worker with two is chosen by the arrows and Enter; the PIN
offered at the first home is created on the pad by the press action of its named keys; the
next start shows the lock screen, which the same keys open. Then the screens of the table
PANTALLAS: each with the controls it must expose (role and name, and states), the Tab order that
must reach them, where the focus lands when it opens, the dialogs it opens (each read, walked by
Tab and closed by Escape or its own button, the focus back on its opener), and the press action
that closes it.

Usage: lector_e2e.py PROGRAM SERVICE CA_FILE SCREENSHOT_DIR. Needs DISPLAY (a display of its
own: it starts a window manager there), a D-Bus session whose environment has that DISPLAY and
a Secret Service: run it under xvfb-run, dbus-run-session and tools/con_llavero.sh."""
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import warnings
from datetime import date, timedelta
import zlib

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
from Xlib import X, display  # noqa: E402

# libatspi 2.46 marks get_action_name deprecated without a replacement in its Python binding.
warnings.filterwarnings("ignore", category=DeprecationWarning)

CORREO = "carlos.ramirez@demo.mx"
CLAVE = "Asistelo2026"
PIN = "2580"
# The port the app is built for (the build passes it; 8443 unless a build set another host).
PUERTO = int(os.environ.get("ASISTELO_PUERTO_SERVICIO", "8443"))
PLAZO = 10

fallos = []
aciertos = []
eventos = []


def revisar(condicion, mensaje):
    print(("ok   " if condicion else "FAIL ") + mensaje, flush=True)
    (aciertos if condicion else fallos).append(mensaje)
    return condicion


class Fallo(Exception):
    pass


def exigir(condicion, mensaje):
    if not revisar(condicion, mensaje):
        raise Fallo(mensaje)


# --- the bus ----------------------------------------------------------------------------------

def bombear(segundos=0.0):
    """Lets the bus deliver its events for a while."""
    contexto = GLib.MainContext.default()
    fin = time.monotonic() + segundos
    while True:
        while contexto.iteration(False):
            pass
        if time.monotonic() >= fin:
            return
        time.sleep(0.01)


def al_evento(evento):
    try:
        fuente = evento.source
        eventos.append((evento.type, fuente.get_role_name(), fuente.get_name(), evento.detail1))
        # A busy indicator is asked at once whether it says it is busy: it shows only briefly.
        if evento.type == "object:state-changed:showing" and evento.detail1 and fuente.get_role_name() == "animation":
            ocupado = fuente.get_state_set().contains(Atspi.StateType.BUSY)
            eventos.append(("ocupado", "animation", fuente.get_name(), int(ocupado)))
    except GLib.Error:  # the object went away meanwhile
        pass


def esperar(condicion, plazo=PLAZO):
    fin = time.monotonic() + plazo
    while time.monotonic() < fin:
        valor = condicion()
        if valor:
            return valor
        bombear(0.05)
    return condicion()


def estados(obj):
    return obj.get_state_set()


def mostrado(obj):
    try:
        return estados(obj).contains(Atspi.StateType.SHOWING)
    except GLib.Error:
        return False


def nombrado(obj, nombre):
    """The object has this name, or starts with it when it ends with "*" (a date in a label)."""
    actual = obj.get_name() or ""
    return actual.startswith(nombre[:-1]) if nombre.endswith("*") else actual == nombre


def buscar(raiz, rol, nombre):
    """The first shown object of this role and name under raiz."""
    pendientes = [raiz]
    while pendientes:
        obj = pendientes.pop(0)
        if obj is None:
            continue
        try:
            if obj.get_role_name() == rol and nombrado(obj, nombre) and mostrado(obj):
                return obj
            pendientes.extend(obj.get_child_at_index(i) for i in range(obj.get_child_count()))
        except GLib.Error:
            continue
    return None


def aplicacion(nombre):
    escritorio = Atspi.get_desktop(0)
    for i in range(escritorio.get_child_count()):
        app = escritorio.get_child_at_index(i)
        if app is not None and app.get_name() == nombre:
            return app
    return None


def presionar(obj):
    """The press action, as a screen reader triggers it."""
    nombres = [Atspi.Action.get_action_name(obj, i) for i in range(Atspi.Action.get_n_actions(obj))]
    exigir("Press" in nombres, f"«{obj.get_name()}» offers the press action")
    Atspi.Action.do_action(obj, nombres.index("Press"))


def con_foco():
    """Role and name of what the reader was last told has the focus."""
    for tipo, rol, nombre, detalle in reversed(eventos):
        if tipo == "object:state-changed:focused" and detalle == 1:
            return rol, nombre
    return None


def esperar_foco(rol, nombre):
    return esperar(lambda: con_foco() is not None and con_foco()[0] == rol
                   and nombrado(Nombre(con_foco()[1]), nombre))


class Nombre:
    """A name as an object, for nombrado()."""
    def __init__(self, nombre):
        self.nombre = nombre

    def get_name(self):
        return self.nombre


def tecla(simbolo):
    Atspi.generate_keyboard_event(simbolo, None, Atspi.KeySynthType.SYM)
    bombear(0.03)


def teclear(texto):
    for c in texto:
        tecla(ord(c))


TAB, SHIFT_TAB, ESPACIO, ENTER, BORRAR, ABAJO, ESCAPE = 0xFF09, 0xFE20, 0x20, 0xFF0D, 0xFF08, 0xFF54, 0xFF1B


def anunciado(texto, desde):
    """A notification with this text was shown after event number desde."""
    return any(tipo == "object:state-changed:showing" and rol == "notification" and nombre == texto and detalle == 1
               for tipo, rol, nombre, detalle in eventos[desde:])


# --- the programs ------------------------------------------------------------------------------

def preparar_servicio(servicio, ca, datos):
    """Starts the service on the port the program is built for, with the CA it trusts (made by
    the service itself where the build expects it) and a fresh database."""
    origen = os.path.dirname(ca)
    if not os.path.exists(ca):
        os.makedirs(origen, exist_ok=True)
        primero = subprocess.Popen([servicio, "--datos", origen, "--puerto", "0"], stdout=subprocess.PIPE, text=True)
        for linea in primero.stdout:
            if linea.startswith("Escuchando en"):
                break
        primero.terminate()
        primero.wait(10)
    for archivo in ("ca.pem", "servidor.pem", "servidor.key"):
        shutil.copy(os.path.join(origen, archivo), datos)
    # The service shares its port with another one already there: wait for that one to end.
    exigir(esperar(lambda: not puerto_ocupado(), 30),
           f"port {PUERTO} is free (another local service, such as the run command's, must be stopped)")
    proceso = subprocess.Popen([servicio, "--datos", datos, "--puerto", str(PUERTO)],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    exigir(proceso.stdout.readline().startswith("Escuchando en"), f"the local service listens on port {PUERTO}")
    return proceso


def puerto_ocupado():
    with socket.socket() as s:
        return s.connect_ex(("127.0.0.1", PUERTO)) == 0


def abrir(programa):
    entorno = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    proceso = subprocess.Popen([programa], env=entorno, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    app = esperar(lambda: aplicacion("Asistelo"), 30)
    exigir(app is not None, "the program appears on the accessibility bus")
    # Read afresh: a tab shown or hidden sends no event that would refresh a cached state.
    app.set_cache_mask(Atspi.Cache.NONE)
    ventana = esperar(lambda: buscar(app, "frame", "Asistelo"), 30)
    exigir(ventana is not None, "its window is shown")
    esperar(lambda: estados(ventana).contains(Atspi.StateType.ACTIVE))
    return proceso, app


def cerrar(proceso):
    proceso.terminate()
    try:
        proceso.wait(10)
    except subprocess.TimeoutExpired:
        proceso.kill()


def captura(nombre, capturas):
    """The top-left of the screen, where the window manager puts the window, for review."""
    d = display.Display()
    raiz = d.screen().root
    g = raiz.get_geometry()
    imagen = raiz.get_image(0, 0, min(g.width, 560), min(g.height, 940), X.ZPixmap, 0xFFFFFFFF)
    ancho, alto = min(g.width, 560), min(g.height, 940)
    filas = b"".join(b"\x00" + bytes(v for i in range(0, ancho * 4, 4)
                                     for v in (imagen.data[y * ancho * 4 + i + 2], imagen.data[y * ancho * 4 + i + 1],
                                               imagen.data[y * ancho * 4 + i]))
                     for y in range(alto))

    def trozo(tipo, contenido):
        return struct.pack(">I", len(contenido)) + tipo + contenido + struct.pack(">I", zlib.crc32(tipo + contenido))

    with open(os.path.join(capturas, nombre + ".png"), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", struct.pack(">IIBBBBB", ancho, alto, 8, 2, 0, 0, 0))
                + trozo(b"IDAT", zlib.compress(filas)) + trozo(b"IEND", b""))


# --- the walk-through --------------------------------------------------------------------------

def entrar(app, capturas):
    correo = buscar(app, "text", "Correo electrónico")
    clave = buscar(app, "password text", "Contraseña")
    exigir(correo is not None and clave is not None, "the e-mail and password fields are found by name")
    revisar(estados(correo).contains(Atspi.StateType.FOCUSED), "the focus starts in the e-mail field")
    teclear(CORREO)
    revisar(esperar(lambda: Atspi.Text.get_text(correo, 0, -1) == CORREO), "the e-mail is typed by keystrokes")
    tecla(TAB)
    exigir(esperar_foco("password text", "Contraseña"), "Tab moves to the password")
    teclear("Equivocada1")
    # Like the e-mail, the last keystrokes may still be on their way on a loaded machine.
    esperar(lambda: Atspi.Text.get_text(clave, 0, -1) == "•" * 11)
    texto = Atspi.Text.get_text(clave, 0, -1)
    revisar(texto == "•" * 11, f"the hidden password reads as its mask ({texto!r})")

    # A refusal: the button is busy while the service answers, then the refusal is announced.
    boton = buscar(app, "push button", "Entrar")
    exigir(boton is not None, "«Entrar» is found by name")
    desde = len(eventos)
    presionar(boton)
    revisar(esperar(lambda: ("object:property-change:accessible-name", "push button", "Entrando…", 0) in eventos[desde:]),
            "the button's busy label «Entrando…» reaches the reader")
    revisar(esperar(lambda: ("ocupado", "animation", "Entrando…", 1) in eventos[desde:]),
            "a busy indicator in the busy state shows while the service answers")
    revisar(esperar(lambda: anunciado("Correo o contraseña incorrectos.", desde)), "the refusal is announced")
    revisar(esperar(lambda: buscar(app, "animation", "Entrando…") is None),
            "no busy indicator is left once the answer came")

    # The right password; Tab goes on through the eye button to "Entrar" and "Primera vez…".
    for _ in range(11):
        tecla(BORRAR)
    teclear(CLAVE)
    tecla(TAB)
    revisar(esperar_foco("push button", "Mostrar contraseña"), "Tab reaches the eye button, named")
    tecla(TAB)
    revisar(esperar_foco("push button", "Entrar"), "Tab reaches «Entrar»")
    tecla(TAB)
    exigir(esperar_foco("push button", "Primera vez u olvidé mi contraseña"),
           "Tab reaches «Primera vez u olvidé mi contraseña»")
    captura("lector_primera_vez", capturas)
    tecla(ESPACIO)
    revisar(esperar_foco("text", "Correo electrónico"), "Space opens it; the focus is in its e-mail field")
    revisar(buscar(app, "push button", "Enviarme el código") is not None, "its step shows «Enviarme el código»")
    tecla(TAB)
    tecla(TAB)
    exigir(esperar_foco("push button", "Ya tengo contraseña"), "Tab reaches «Ya tengo contraseña»")
    tecla(ENTER)
    exigir(esperar_foco("text", "Correo electrónico"), "Enter goes back to the password step")
    for _ in range(3):
        tecla(TAB)
    exigir(esperar_foco("push button", "Entrar"), "Tab reaches «Entrar» again")
    tecla(ENTER)

    # Two employers: the choice takes the focus; the arrows and Enter choose the second.
    exigir(esperar_foco("push button", "Comercializadora del Bajío"), "the employer choice takes the focus")
    tecla(ABAJO)
    exigir(esperar_foco("push button", "Servicios Sierra Madre"), "the arrow moves to the second employer")
    captura("lector_empresa", capturas)
    tecla(ENTER)


def crear_pin(app):
    si = esperar(lambda: buscar(app, "push button", "Crear mi PIN"))
    exigir(si is not None, "the home view offers a PIN")
    presionar(si)
    for vuelta in ("Crea tu PIN de 4 dígitos", "Repite tu PIN"):
        exigir(esperar(lambda: buscar(app, "label", vuelta)), f"the pad asks «{vuelta}»")
        for digito in PIN:
            tecla_pin = esperar(lambda: buscar(app, "push button", digito))
            exigir(tecla_pin is not None, f"the key «{digito}» is found by name")
            presionar(tecla_pin)
            bombear(0.05)
    exigir(esperar(lambda: buscar(app, "label", "Repite tu PIN") is None and buscar(app, "push button", "2") is None),
           "the PIN is created and the pad closes")


def desbloquear(app):
    exigir(esperar(lambda: buscar(app, "label", "Escribe tu PIN")), "the next start shows the lock screen")
    revisar(esperar(lambda: buscar(app, "push button", "Borrar")), "the backspace key is named «Borrar»")
    for digito in PIN:
        presionar(buscar(app, "push button", digito))
        bombear(0.05)
    exigir(esperar(lambda: buscar(app, "label", "Escribe tu PIN") is None), "the PIN opens the home view")


# The dialogs, as the reader must find them: the control that opens them (given the focus
# first, as a keyboard user reaches it), the dialog's name, where the focus lands in it, the
# controls it holds (role, name, states that must be set), the Tab order on from there, which
# comes round inside the dialog, and how it closes (Escape, or the press action of a control of
# its own), giving the focus back to the control that opened it. Nothing is chosen or sent.
ENFOCABLE = (Atspi.StateType.ENABLED, Atspi.StateType.FOCUSABLE)
MESES = ("enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
         "noviembre", "diciembre")
DIAS = ("lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo")
HOY = date.today()
# The leave form starts on today; the picker names each day as the reader hears it.
NOMBRE_HOY = f"{DIAS[HOY.weekday()]} {HOY.day} de {MESES[HOY.month - 1]} de {HOY.year}"
# Its window starts 30 days back: in the month before, but on the 31st of a long month.
ANTERIOR = [("push button", "Mes anterior")] if (HOY - timedelta(days=30)).month != HOY.month else []

SOPORTE = {"dialogo": "Soporte de tu empresa", "abrir": ("push button", "Soporte"),
           "foco": ("heading", "Soporte de tu empresa"),
           # The second employer has no contact yet: the sheet says so, and offers no button.
           "controles": [("heading", "Soporte de tu empresa", ()),
                         ("label", "¿Dudas con tu checado, tus recibos o tus vacaciones?*", ()),
                         ("label", "Tu empresa aún no tiene un teléfono ni un correo de contacto*", ())],
           "tab": [], "cerrar": ESCAPE}
FECHA = {"dialogo": "Elige una fecha", "abrir": ("push button", "Desde *"), "foco": ("push button", NOMBRE_HOY),
         "controles": [("push button", NOMBRE_HOY, ENFOCABLE + (Atspi.StateType.CHECKED,)),
                       ("label", NOMBRE_HOY, ()), ("label", f"{MESES[HOY.month - 1].capitalize()} de {HOY.year}", ()),
                       ("push button", "Mes siguiente", ENFOCABLE), ("push button", "Cancelar", ENFOCABLE),
                       ("push button", "Aceptar", ENFOCABLE)] + [a + (ENFOCABLE,) for a in ANTERIOR],
         "tab": [("push button", "Cancelar"), ("push button", "Aceptar")] + ANTERIOR
                + [("push button", "Mes siguiente"), ("push button", NOMBRE_HOY)],
         "cerrar": ESCAPE}
HORA = {"dialogo": "Elige la hora", "abrir": ("push button", "Hora: *"), "foco": ("spin button", "Hora: *"),
        "controles": [("spin button", "Hora: *", ENFOCABLE), ("spin button", "Minutos: *", ENFOCABLE),
                      ("push button", "Cancelar", ENFOCABLE), ("push button", "Aceptar", ENFOCABLE)],
        "tab": [("spin button", "Minutos: *"), ("push button", "Cancelar"), ("push button", "Aceptar"),
                ("spin button", "Hora: *")],
        "cerrar": ("push button", "Cancelar")}
OPCIONES_PIN = {"dialogo": "PIN de acceso", "abrir": ("push button", "PIN de acceso"),
                "foco": ("push button", "Cambiar mi PIN"),
                "controles": [("push button", "Cambiar mi PIN", ENFOCABLE), ("push button", "Quitar el PIN", ENFOCABLE)],
                "tab": [("push button", "Quitar el PIN"), ("push button", "Cambiar mi PIN")], "cerrar": ESCAPE}
CAMBIAR_PASSWORD = {
    "dialogo": "Cambiar contraseña", "abrir": ("push button", "Cambiar contraseña"),
    "foco": ("password text", "Contraseña actual"),
    "controles": [("heading", "Cambiar contraseña", ()), ("password text", "Contraseña actual", ENFOCABLE),
                  ("password text", "Contraseña nueva (mínimo 8)", ENFOCABLE),
                  ("password text", "Repite la contraseña nueva", ENFOCABLE),
                  ("check box", "Mostrar contraseñas", ENFOCABLE), ("push button", "Cancelar", ENFOCABLE),
                  ("push button", "Guardar", ENFOCABLE)],
    "tab": [("password text", "Contraseña nueva (mínimo 8)"), ("password text", "Repite la contraseña nueva"),
            ("check box", "Mostrar contraseñas"), ("push button", "Cancelar"), ("push button", "Guardar"),
            ("password text", "Contraseña actual")],
    "cerrar": ("push button", "Cancelar")}
CERRAR_SESION = {"dialogo": "Cerrar sesión", "abrir": ("push button", "Cerrar sesión"),
                 "foco": ("push button", "Cancelar"),
                 "controles": [("push button", "Cancelar", ENFOCABLE), ("push button", "Cerrar sesión", ENFOCABLE)],
                 "tab": [("push button", "Cerrar sesión"), ("push button", "Cancelar")],
                 "cerrar": ("push button", "Cancelar")}
ELIMINAR_CUENTA = {
    "dialogo": "Eliminar mi cuenta", "abrir": ("push button", "Eliminar mi cuenta"),
    "foco": ("password text", "Escribe tu contraseña para confirmar"),
    "controles": [("heading", "Eliminar mi cuenta", ()), ("label", "Se eliminará tu acceso a esta app*", ()),
                  ("label", "Tus registros de asistencia*", ()),
                  ("password text", "Escribe tu contraseña para confirmar", ENFOCABLE),
                  ("push button", "Cancelar", ENFOCABLE), ("push button", "Eliminar cuenta", ENFOCABLE)],
    "tab": [("push button", "Mostrar contraseña"), ("push button", "Cancelar"), ("push button", "Eliminar cuenta"),
            ("password text", "Escribe tu contraseña para confirmar")],
    "cerrar": ESCAPE}

# Each screen as the reader must find it: how it opens from the home view (the press action on
# a control, or nothing: the home itself), where the focus lands, the controls it exposes (role,
# name, states that must be set), those it must not (a list that would be read as a second
# strip of tabs), the Tab order from its first entry, the dialogs it opens, and the control whose
# press action closes it; the focus then goes back where it was before the screen opened.
PANTALLAS = [
    {"pantalla": "Inicio", "abrir": None, "foco": None,
     "controles": [("push button", "Registrar entrada / salida", ENFOCABLE), ("push button", "Mis vacaciones", ENFOCABLE),
                   ("push button", "Mis solicitudes", ENFOCABLE), ("push button", "Mi credencial", ENFOCABLE),
                   ("push button", "Soporte", ENFOCABLE), ("heading", "Mis solicitudes recientes", ()),
                   ("push button", "Ver todas", ENFOCABLE), ("page tab", "Inicio", ENFOCABLE),
                   ("page tab", "Checar", ENFOCABLE), ("page tab", "Solicitudes", ENFOCABLE),
                   ("page tab", "Avisos", ENFOCABLE), ("page tab", "Más", ENFOCABLE)],
     "tab": [("push button", "Registrar entrada / salida"), ("push button", "Mis vacaciones"),
             ("push button", "Mis solicitudes"), ("push button", "Mi credencial"), ("push button", "Soporte"),
             ("push button", "Ver todas")],
     "dialogos": [SOPORTE], "cerrar": None},
    {"pantalla": "Checar", "abrir": ("page tab", "Checar"), "foco": None,
     "controles": [("push button", "Registrar entrada", ENFOCABLE), ("heading", "Mis últimos registros", ())],
     "tab": [], "cerrar": None},
    {"pantalla": "Solicitudes", "abrir": ("page tab", "Solicitudes"), "foco": None,
     "controles": [("page tab list", "Solicitudes", ()),
                   ("page tab", "Permisos", ENFOCABLE + (Atspi.StateType.SELECTED,)),
                   ("page tab", "Corrección", ()), ("page tab", "Vacaciones", ()),
                   ("heading", "Pide un permiso o avisa una incapacidad", ()),
                   ("combo box", "¿Qué necesitas?: *", ENFOCABLE), ("push button", "Desde *", ENFOCABLE),
                   ("push button", "Hasta *", ENFOCABLE), ("text", "Motivo", ENFOCABLE),
                   ("push button", "Enviar solicitud", ENFOCABLE), ("panel", "Permisos", ())],
     "ausentes": [("page tab list", "")],
     "tab": [("page tab", "Permisos"), ("combo box", "¿Qué necesitas?: *"), ("push button", "Desde *"),
             ("push button", "Hasta *"), ("text", "Motivo"), ("push button", "Enviar solicitud")],
     "dialogos": [FECHA], "cerrar": None},
    {"pantalla": "Corrección", "abrir": ("page tab", "Corrección"), "foco": None,
     "controles": [("page tab", "Corrección", (Atspi.StateType.SELECTED,)), ("panel", "Corrección", ()),
                   ("push button", "Hora: *", ENFOCABLE)],
     "tab": [], "dialogos": [HORA], "cerrar": None},
    {"pantalla": "Más", "abrir": ("page tab", "Más"), "foco": None,
     "controles": [("push button", "Mi centro y horario", ENFOCABLE), ("push button", "Mis documentos", ENFOCABLE),
                   ("check box", "Tema oscuro", ENFOCABLE), ("check box", "Abrir al iniciar sesión", ENFOCABLE),
                   ("check box", "Recordatorios para checar", ENFOCABLE), ("push button", "PIN de acceso", ENFOCABLE), ("push button", "Cambiar contraseña", ENFOCABLE),
                   ("push button", "Acerca de", ENFOCABLE), ("push button", "Cerrar sesión", ENFOCABLE)],
     "tab": [("push button", "Mis documentos"), ("check box", "Tema oscuro"),
             ("check box", "Abrir al iniciar sesión"), ("check box", "Recordatorios para checar"),
             ("push button", "PIN de acceso"), ("push button", "Cambiar contraseña"), ("push button", "Acerca de"),
             ("push button", "Cerrar sesión")],
     "dialogos": [OPCIONES_PIN, CAMBIAR_PASSWORD, CERRAR_SESION], "cerrar": None},
    {"pantalla": "Mis documentos", "abrir": ("push button", "Mis documentos"), "foco": ("heading", "Mis documentos"),
     "controles": [("page tab", "Mis documentos", ()), ("push button", "Volver", ENFOCABLE)],
     "tab": [], "cerrar": ("push button", "Volver")},
    {"pantalla": "Acerca de Asistelo", "abrir": ("push button", "Acerca de"), "foco": ("heading", "Acerca de Asistelo"),
     "controles": [("page tab", "Acerca de Asistelo", ()), ("push button", "Eliminar mi cuenta", ENFOCABLE)],
     "tab": [], "dialogos": [ELIMINAR_CUENTA], "cerrar": ("push button", "Volver")},
    {"pantalla": "Inicio de nuevo", "abrir": ("page tab", "Inicio"), "foco": None,
     "controles": [("push button", "Mi credencial", ENFOCABLE)], "tab": [], "cerrar": None},
    {"pantalla": "Mi credencial", "abrir": ("push button", "Mi credencial"), "foco": ("heading", "Mi credencial"),
     "controles": [("page tab", "Mi credencial", ()), ("push button", "Volver", ENFOCABLE),
                   ("label", "CREDENCIAL DE EMPLEADO", ()), ("label", "No. de empleado: *", ()),
                   ("image", "Código QR de tu credencial", ())],
     "tab": [],
     "cerrar": ("push button", "Volver")},
    {"pantalla": "Mis vacaciones", "abrir": ("push button", "Mis vacaciones"), "foco": ("heading", "Mis vacaciones"),
     "controles": [("page tab", "Mis vacaciones", ()), ("push button", "Volver", ENFOCABLE),
                   ("heading", "Periodo vigente", ()), ("heading", "Solicitar vacaciones", ()),
                   ("push button", "Desde *", ENFOCABLE), ("push button", "Hasta *", ENFOCABLE),
                   ("text", "Comentario (opcional)", ENFOCABLE), ("push button", "Enviar solicitud", ENFOCABLE)],
     "tab": [("push button", "Desde *"), ("push button", "Hasta *"), ("text", "Comentario (opcional)"),
             ("push button", "Enviar solicitud")],
     "cerrar": ("push button", "Volver")},
]


def expuestos(raiz, nombre, controles):
    """Each control is found under raiz by role and name, with the states it must have."""
    for rol, control, requeridos in controles:
        obj = esperar(lambda: buscar(raiz, rol, control))
        if revisar(obj is not None, f"{nombre}: {rol} «{control}» is exposed"):
            faltan = [e.value_nick for e in requeridos if not estados(obj).contains(e)]
            revisar(not faltan, f"{nombre}: «{control}» is {', '.join(e.value_nick for e in requeridos) or 'shown'}"
                    + (f" (not {', '.join(faltan)})" if faltan else ""))


def recorrer_tab(nombre, orden):
    for rol, control in orden:
        tecla(TAB)
        if not revisar(esperar_foco(rol, control), f"{nombre}: Tab reaches {rol} «{control}»"):
            print(f"     (the focus is on {con_foco()})")


def dialogo(app, pantalla, d):
    """Opens one of the table's dialogs from its control, reads it and closes it."""
    nombre = f"{pantalla} › {d['dialogo']}"
    abridor = esperar(lambda: buscar(app, *d["abrir"]))
    exigir(abridor is not None, f"{nombre}: «{d['abrir'][1]}» is found")
    Atspi.Component.grab_focus(abridor)
    exigir(esperar_foco(*d["abrir"]), f"{nombre}: «{d['abrir'][1]}» takes the focus")
    presionar(abridor)
    caja = esperar(lambda: buscar(app, "dialog", d["dialogo"]))
    exigir(caja is not None, f"{nombre}: a dialog named «{d['dialogo']}» opens")
    # One dialog: none unnamed around it (the popup's own frame) for the reader to announce first.
    revisar(buscar(app, "dialog", "") is None, f"{nombre}: no unnamed dialog shows with it")
    revisar(esperar_foco(*d["foco"]), f"{nombre}: the focus lands on {d['foco'][0]} «{d['foco'][1]}»")
    expuestos(caja, nombre, d["controles"])
    recorrer_tab(nombre, d["tab"])
    if d["cerrar"] == ESCAPE:
        tecla(ESCAPE)
        como = "Escape"
    else:
        boton = buscar(caja, *d["cerrar"])
        exigir(boton is not None, f"{nombre}: «{d['cerrar'][1]}» is found in the dialog")
        presionar(boton)
        como = f"«{d['cerrar'][1]}»"
    revisar(esperar(lambda: buscar(app, "dialog", d["dialogo"]) is None), f"{nombre}: closed by {como}")
    revisar(esperar_foco(*d["abrir"]), f"{nombre}: the focus is back on «{d['abrir'][1]}»")


def recorrer(app):
    """Walks the table PANTALLAS."""
    for p in PANTALLAS:
        nombre = p["pantalla"]
        antes = con_foco()
        if p["abrir"]:
            control = esperar(lambda: buscar(app, *p["abrir"]))
            exigir(control is not None, f"{nombre}: «{p['abrir'][1]}» opens it")
            presionar(control)
        if p["foco"]:
            revisar(esperar_foco(*p["foco"]), f"{nombre}: the focus lands on {p['foco'][0]} «{p['foco'][1]}»")
        expuestos(app, nombre, p["controles"])
        for rol, control in p.get("ausentes", []):
            revisar(buscar(app, rol, control) is None, f"{nombre}: no {rol} «{control}» is exposed")
        if p["tab"]:
            primero = buscar(app, *p["tab"][0])
            exigir(primero is not None, f"{nombre}: the Tab order's first control is found")
            Atspi.Component.grab_focus(primero)
            revisar(esperar_foco(*p["tab"][0]), f"{nombre}: «{p['tab'][0][1]}» takes the focus")
            recorrer_tab(nombre, p["tab"][1:])
        for d in p.get("dialogos", []):
            dialogo(app, nombre, d)
        if p["cerrar"]:
            rol, control = p["cerrar"]
            obj = buscar(app, rol, control)
            exigir(obj is not None, f"{nombre}: «{control}» is found")
            presionar(obj)
            revisar(esperar(lambda: buscar(app, "page tab", nombre) is None), f"{nombre}: closed by «{control}»")
            revisar(antes is not None and esperar_foco(*antes),
                    f"{nombre}: the focus is back where it was ({antes[1] if antes else 'nowhere'})")


def en_inicio(app):
    return buscar(app, "page tab", "Inicio") or buscar(app, "push button", "Inicio")


def main(programa, servicio, ca, capturas):
    os.makedirs(capturas, exist_ok=True)
    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    datos = tempfile.mkdtemp()
    proceso = servicio_demo = None
    try:
        servicio_demo = preparar_servicio(servicio, ca, datos)
        for tipo in ("object:state-changed:focused", "object:state-changed:showing",
                     "object:property-change:accessible-name"):
            Atspi.EventListener.new(al_evento).register(tipo)
        inicio = time.monotonic()
        proceso, app = abrir(programa)
        entrar(app, capturas)
        crear_pin(app)
        revisar(esperar(lambda: en_inicio(app)), "the home view shows")
        captura("lector_inicio", capturas)
        cerrar(proceso)

        proceso, app = abrir(programa)
        desbloquear(app)
        revisar(esperar(lambda: en_inicio(app)), "the home view shows again")
        recorrer(app)
        print(f"     walk-through: {time.monotonic() - inicio:.1f} s")
    except Fallo:
        pass
    finally:
        if proceso is not None:
            cerrar(proceso)
            errores = proceso.stderr.read().decode(errors="replace").strip()
            if fallos and errores:
                print(errores)
        if servicio_demo is not None:
            cerrar(servicio_demo)
        wm.terminate()
        shutil.rmtree(datos, ignore_errors=True)
    print(f"{len(aciertos)} passed, {len(fallos)} failed")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
