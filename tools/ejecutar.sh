#!/bin/sh
# Installs what is missing, builds, starts the local worker service and opens the app
# against it. Without a desktop session of its own (no Secret Service), the app runs in a
# private D-Bus session with a throwaway keyring, so nothing of the session outlives the run.
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/tools/preparar.sh"
build="$raiz/build"
demo=$(sed -n 's/^ASISTELO_DIR_DEMO:PATH=//p' "$build/CMakeCache.txt")
mkdir -p "$demo"

# The service's console shows the e-mailed codes; it is kept in a log beside its data too.
registro="$demo/servicio.log"
# Options given to this script go to the service (for instance `--actualizacion nueva`).
"$build/tools/demo_service/asistelo_servicio_demo" --datos "$demo" --puerto 8443 "$@" 2>&1 | tee "$registro" &
trap 'pkill -f "asistelo_servicio_demo --datos $demo" 2>/dev/null || true' EXIT INT TERM
# Ready once it says it listens (it also writes the CA that the app trusts).
i=0
until grep -q "Escuchando en" "$registro" 2>/dev/null; do
  i=$((i + 1))
  [ $i -le 100 ] || { echo "El servicio local no arrancó; revisa $registro" >&2; exit 1; }
  sleep 0.1
done

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla: ejecuta desde un escritorio o con DISPLAY apuntando a un servidor X." >&2
  exit 1
fi
if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
     org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true; then
  "$build/asistelo_ridira"
else
  dbus-run-session -- sh "$raiz/tools/con_llavero.sh" "$build/asistelo_ridira"
fi
