#!/bin/sh
# The Linux package, end to end: builds it (tools/empaquetar.sh, a Release build in build-deb/),
# checks its contents and metadata (file list, control fields, desktop entry, AppStream metadata,
# icon sizes, lintian), installs it with apt into a fresh minimal Debian bookworm root, checks there
# that every library and plugin resolves and that the program starts and shows its window under
# Xvfb, then purges it and checks that nothing is left. Needs root (mmdebstrap, chroot, a /proc
# mount) and Debian's archives on the network; the host's apt cache is reused when it helps.
set -eu
raiz=$(cd "$(dirname "$0")/../.." && pwd)
aqui=$raiz/tests/paquete
carpeta=${1:-$raiz/build-deb}
[ "$(id -u)" -eq 0 ] || { echo "probar_paquete: needs root (mmdebstrap, chroot)" >&2; exit 1; }

fallos=0
revisar() { # message, then the command that must succeed
  mensaje=$1
  shift
  if "$@"; then echo "ok   $mensaje"; else echo "FAIL $mensaje"; fallos=$((fallos + 1)); fi
}

# Hosts for a test package that is never published: the build refuses local ones.
deb=$(ASISTELO_HOST_SERVICIO=api.asistelo.example ASISTELO_HOST_WEB=www.asistelo.example \
  "$raiz/tools/empaquetar.sh" "$carpeta")
version=$(sed -n 's/^set(ASISTELO_VERSION "\(.*\)")$/\1/p' "$raiz/CMakeLists.txt")
id=$(sed -n 's/^set(ASISTELO_ID "\(.*\)")$/\1/p' "$raiz/CMakeLists.txt")

trabajo=$(mktemp -d /var/tmp/asistelo-paquete.XXXXXX)
fresca=$trabajo/raiz
xvfb=""
bus=""
monitor=""
limpiar() {
  [ -z "$monitor" ] || kill "$monitor" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  [ -z "$bus" ] || kill "$bus" 2>/dev/null || true
  if mountpoint -q "$fresca/proc" 2>/dev/null; then umount "$fresca/proc"; fi
  # Never delete through a mount that is still there.
  if findmnt -rn -o TARGET | grep -q "^$trabajo"; then echo "still mounted under $trabajo" >&2; else rm -rf "$trabajo"; fi
}
trap limpiar EXIT INT TERM

echo "== El paquete: $deb"
revisar "package built" test -f "$deb"
campo() { dpkg-deb -f "$deb" "$1"; }
revisar "version $version" test "$(campo Version)" = "$version"
revisar "package name asistelo" test "$(campo Package)" = asistelo
# Shared libraries (computed) and what the app loads at run time (declared).
for dep in libqt6quick6 libqt6keychain1 libsecret-1-0 libqrencode4 qml6-module-qtquick-controls qml6-module-qtquick-layouts \
  qml6-module-qtqml-workerscript qt6-qpa-plugins libqt6positioning6-plugins ca-certificates; do
  revisar "Depends names $dep" sh -c "dpkg-deb -f '$deb' Depends | tr ',' '\n' | grep -q '^ *$dep\\b'"
done
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' | grep -v '/$' | sed "s|$id|ID|" | LC_ALL=C sort >"$trabajo/contenido"
revisar "file list as expected" diff -u "$aqui/contenido.txt" "$trabajo/contenido"
revisar "launcher links to the program" sh -c "dpkg-deb -c '$deb' | grep '\./usr/bin/asistelo -> \.\./lib/asistelo/asistelo_ridira$' >/dev/null"

mkdir "$trabajo/deb"
dpkg-deb -x "$deb" "$trabajo/deb"
escritorio=$trabajo/deb/usr/share/applications/$id.desktop
metainfo=$trabajo/deb/usr/share/metainfo/$id.metainfo.xml
revisar "desktop entry valid" desktop-file-validate "$escritorio"
revisar "AppStream metadata valid" appstreamcli validate --no-net --pedantic "$metainfo"
revisar "metadata release is $version" grep -q "<release version=\"$version\"" "$metainfo"
for captura in $(sed -n 's|.*/assets/capturas/\([^<]*\)</image>|\1|p' "$metainfo"); do
  revisar "screenshot $captura kept in packaging/capturas" test -f "$raiz/packaging/capturas/$captura"
  # The UI tests still take it (after the Debug build's tests have run).
  if [ -d "$raiz/build/capturas" ]; then
    revisar "screenshot $captura still taken by the UI tests" test -f "$raiz/build/capturas/$captura"
  fi
done
for icono in "$trabajo"/deb/usr/share/icons/hicolor/*/apps/"$id".png; do
  lado=$(basename "$(dirname "$(dirname "$icono")")")
  revisar "icon $lado" test "$(identify -format '%wx%h' "$icono")" = "$lado"
done
echo "== lintian"
revisar "lintian clean" lintian --fail-on error,warning --info "$deb"

echo "== Raíz nueva de Debian bookworm"
inicio=$(date +%s)
# Debian's own archives only; packages already in the host's apt cache are hard-linked in, not fetched.
# Its package lists and the linked packages are kept for the install below.
mmdebstrap --variant=minbase --mode=root --quiet --skip=essential/unlink,cleanup/apt/lists,cleanup/apt/cache --dpkgopt=force-unsafe-io \
  --setup-hook='mkdir -p "$1/var/cache/apt/archives" && { cp -l /var/cache/apt/archives/*.deb "$1/var/cache/apt/archives/" 2>/dev/null || true; }' \
  bookworm "$fresca" "deb http://deb.debian.org/debian bookworm main" \
  "deb http://deb.debian.org/debian bookworm-updates main" "deb http://deb.debian.org/debian-security bookworm-security main"
echo "     root made in $(($(date +%s) - inicio)) s"
mount -t proc proc "$fresca/proc"
cp "$deb" "$fresca/tmp/"
en_raiz() { chroot "$fresca" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
inicio=$(date +%s)
revisar "apt installs the package with its dependencies only" \
  en_raiz apt-get install -y -q --no-install-recommends -o Dpkg::Options::=--force-unsafe-io "/tmp/$(basename "$deb")"
echo "     installed in $(($(date +%s) - inicio)) s"
# Every library of the program, its app and every Qt plugin and QML module present resolves.
en_raiz sh -c 'for f in /usr/lib/asistelo/asistelo_ridira /usr/lib/asistelo/data/Asistelo/libapp.so $(find /usr/lib/*/qt6 -name "*.so"); do
  ldd "$f" >/tmp/ldd 2>&1 || echo "$f: ldd failed"; sed -n "s|^|$f: |; /not found/p" /tmp/ldd; done' >"$trabajo/faltan" 2>&1
revisar "every library resolves in the root" test ! -s "$trabajo/faltan"
cat "$trabajo/faltan"

# The display and the session bus live outside the root; both are reached through abstract
# sockets, which a chroot shares. The Secret Service is a throwaway gnome-keyring on that bus.
exec 3>"$trabajo/pantalla"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
i=0
until [ -s "$trabajo/pantalla" ] || [ $i -ge 100 ]; do sleep 0.1; i=$((i + 1)); done
pantalla=:$(cat "$trabajo/pantalla")
direccion="unix:abstract=/tmp/asistelo-paquete-$$"
dbus-daemon --session --address="$direccion" --nofork >/dev/null 2>&1 &
bus=$!
i=0
until dbus-send --bus="$direccion" --dest=org.freedesktop.DBus / org.freedesktop.DBus.Peer.Ping 2>/dev/null || [ $i -ge 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
# What the program asks the Secret Service: nothing if the keychain library could not reach it.
dbus-monitor --address "$direccion" "type='method_call',destination='org.freedesktop.secrets'" >"$trabajo/llamadas" 2>&1 &
monitor=$!
sleep 0.5
clase=$(sed -n 's/^StartupWMClass=//p' "$escritorio")
revisar "the program starts in the root and shows its window" env DISPLAY="$pantalla" DBUS_SESSION_BUS_ADDRESS="$direccion" \
  "$raiz/tools/con_llavero.sh" timeout -s KILL 120 /usr/bin/python3 "$aqui/ventana.py" "$clase" "$carpeta/capturas/paquete_inicio.png" \
  chroot "$fresca" env -i HOME=/root LANG=C.UTF-8 DISPLAY="$pantalla" DBUS_SESSION_BUS_ADDRESS="$direccion" /usr/bin/asistelo
revisar "the program reads its store through the Secret Service" grep -q "interface=org.freedesktop.Secret" "$trabajo/llamadas"

en_raiz dpkg-query -L asistelo | sort >"$trabajo/instalados"
revisar "dpkg lists the installed files" grep -qx /usr/lib/asistelo/asistelo_ridira "$trabajo/instalados"
revisar "apt purges the package" en_raiz apt-get purge -y -q asistelo
revisar "the package is gone" sh -c "! chroot '$fresca' dpkg-query -W asistelo >/dev/null 2>&1"
quedan=$(grep -E "/asistelo|$id" "$trabajo/instalados" | while read -r f; do [ ! -e "$fresca$f" ] && [ ! -L "$fresca$f" ] || echo "$f"; done)
revisar "none of its files is left${quedan:+: $quedan}" test -z "$quedan"

[ "$fallos" -eq 0 ] && echo "Paquete: todo bien" || echo "Paquete: $fallos fallas"
exit $((fallos > 0))
