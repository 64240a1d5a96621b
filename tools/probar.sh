#!/bin/sh
# Installs what is missing, builds, and runs every test headless: the QML tests offscreen,
# the end-to-end tests in a virtual X display, the keychain test in a private D-Bus session.
# Twice: in build/ (the optimised build with debug information), then in build-san/ (the same tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, plus a short run of each fuzz target). Then the cross build for
# Windows in build-win/ (mingw-w64), whose tests run under wine without any display. Last the Linux
# package: built from a Release build in build-deb/, checked, installed into a fresh Debian root,
# started there and purged (tests/paquete/). Each runs even if one before it fails; the command fails
# if any does.
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/tools/preparar.sh" --sanitizado
fallo=0
# Four tests at a time on two cores: most of a test's time is waiting (the screens' own timers,
# the network), not computing.
for carpeta in build build-san; do
  echo "== Pruebas en $carpeta"
  (cd "$raiz/$carpeta" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j4 --timeout 300) || fallo=1
done
echo "== Pruebas en build-win (Windows, bajo wine)"
(cmake -S "$raiz" -B "$raiz/build-win" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_TOOLCHAIN_FILE="$raiz/tools/mingw-w64.cmake" \
  && cmake --build "$raiz/build-win" -j2 \
  && cd "$raiz/build-win" && ctest --output-on-failure --timeout 300) || fallo=1
echo "== El paquete de Linux (build-deb, en una raíz nueva de Debian)"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo "$raiz/tests/paquete/probar_paquete.sh" || fallo=1
exit $fallo
