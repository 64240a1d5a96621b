#!/bin/sh
# Installs what is missing (Debian bookworm), then configures and builds into build/, on every
# core (ASISTELO_NUCLEOS, if set, says how many).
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
cmake --build "$raiz/build" -j"${ASISTELO_NUCLEOS:-$(nproc)}"
