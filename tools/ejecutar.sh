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

"$build/tools/demo_service/asistelo_servicio_demo" --datos "$demo" --puerto 8443 &
servicio=$!
trap 'kill $servicio 2>/dev/null || true' EXIT INT TERM
# The app trusts the service's CA, which the service writes on its first start.
i=0
until [ -s "$demo/ca.pem" ] || [ $i -ge 50 ]; do sleep 0.1; i=$((i + 1)); done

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
