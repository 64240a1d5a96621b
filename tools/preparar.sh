#!/bin/sh
# Installs what is missing (Debian bookworm), then configures and builds into build/.
# With --sanitizado it also builds build-san/: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer for everything, and the fuzz targets.
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
paquetes=$(grep -v '^#' "$raiz/tools/paquetes.txt" | tr '\n' ' ')
faltan=""
for p in $paquetes; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan="$faltan $p"
done
if [ -n "$faltan" ]; then
  echo "Instalando:$faltan"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $faltan
fi
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$raiz/build" -j2
if [ "${1:-}" = "--sanitizado" ]; then
  cmake -S "$raiz" -B "$raiz/build-san" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++-14 -DASISTELO_FUZZ=ON
  cmake --build "$raiz/build-san" -j2
fi
