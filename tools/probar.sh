#!/bin/sh
# Installs what is missing, builds, and runs every test headless: the QML tests offscreen, the
# end-to-end tests in a virtual X display, the keychain test in a private D-Bus session. Four
# stages after the packages and build/ (the optimised build with debug information):
#   build     its tests;
#   build-san the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, plus a short
#             run of each fuzz target (clang; built here, for a local service on port 8444, so
#             that its screen-reader test and build/'s can run at once);
#   build-win the cross build for Windows (mingw-w64), whose tests run under wine without a display;
#   paquete   the Linux package: built from a Release build in build-deb/, checked, installed into
#             a fresh Debian root, started there and purged (tests/paquete/).
# With six cores or more the stages run side by side (the package after build/'s tests, whose
# screenshots it checks), each into a log of its own, printed at the end; with fewer, one after
# the other (on two cores the builds take the processor, and the tests' timers would share it with
# them). Each stage runs even if another fails; the command fails if any does. Every stage says
# how long it took.
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
ASISTELO_NUCLEOS=${ASISTELO_NUCLEOS:-$(nproc)}
export ASISTELO_NUCLEOS
inicio=$(date +%s)
"$raiz/tools/preparar.sh"
echo "== Paquetes y build: $(($(date +%s) - inicio)) s"

# Most of a test's time is waiting (the screens' own timers, the network), not computing: four
# tests at a time on two cores, more where there are more.
paralelas=4
[ "$ASISTELO_NUCLEOS" -lt 8 ] || paralelas=8

pruebas() {
  cd "$raiz/$1" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j$paralelas --timeout 300
}
etapa_build() { pruebas build; }
etapa_build_san() {
  cmake -S "$raiz" -B "$raiz/build-san" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++-14 -DASISTELO_FUZZ=ON \
    -DASISTELO_HOST_SERVICIO=127.0.0.1:8444 -DASISTELO_HOST_WEB=127.0.0.1:8444 \
    && cmake --build "$raiz/build-san" -j"$hilos" && pruebas build-san
}
etapa_build_win() {
  cmake -S "$raiz" -B "$raiz/build-win" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_TOOLCHAIN_FILE="$raiz/tools/mingw-w64.cmake" \
    && cmake --build "$raiz/build-win" -j"$hilos" \
    && cd "$raiz/build-win" && ctest --output-on-failure --timeout 300
}
etapa_paquete() {
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo env ASISTELO_NUCLEOS="$hilos" "$raiz/tests/paquete/probar_paquete.sh"
}

registros=$(mktemp -d)
trap 'rm -rf "$registros"' EXIT
# Runs one stage (in a subshell, so its cd stays there) and leaves its exit code and time.
correr() {
  t=$(date +%s)
  set +e
  ("etapa_$1")
  echo $? > "$registros/$1.rc"
  set -e
  echo "== $1: $(($(date +%s) - t)) s, código $(cat "$registros/$1.rc")"
}

etapas="build build_san build_win paquete"
hilos=$ASISTELO_NUCLEOS
if [ "$ASISTELO_NUCLEOS" -ge 6 ]; then
  # The sanitized and the Release builds share the cores while build/'s tests run beside them.
  hilos=$(((ASISTELO_NUCLEOS + 1) / 2))
  # The package's check reads the screenshots build/'s tests take, so it follows them.
  (correr build > "$registros/build.log" 2>&1; correr paquete > "$registros/paquete.log" 2>&1) &
  for e in build_san build_win; do
    correr "$e" > "$registros/$e.log" 2>&1 &
  done
  wait
  for e in $etapas; do
    echo "== Etapa $e"
    cat "$registros/$e.log"
  done
else
  for e in $etapas; do
    echo "== Etapa $e"
    correr "$e"
  done
fi

fallo=0
for e in $etapas; do
  [ "$(cat "$registros/$e.rc")" -eq 0 ] || fallo=1
done
echo "== Todo: $(($(date +%s) - inicio)) s"
exit $fallo
