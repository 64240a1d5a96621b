#!/bin/sh
# Builds the Linux package (.deb) from a Release build in build-deb/ (or the folder given) and
# prints its path. The hosts of the deployment are compiled in, so they are required:
#   ASISTELO_HOST_SERVICIO=api.example.mx ASISTELO_HOST_WEB=www.example.mx ./tools/empaquetar.sh
# A Release build trusts only the system's certificate authorities.
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
carpeta=${1:-$raiz/build-deb}
: "${ASISTELO_HOST_SERVICIO:?falta ASISTELO_HOST_SERVICIO, el host del servicio (p. ej. api.example.mx)}"
: "${ASISTELO_HOST_WEB:?falta ASISTELO_HOST_WEB, el host del sitio web (p. ej. www.example.mx)}"
for host in "$ASISTELO_HOST_SERVICIO" "$ASISTELO_HOST_WEB"; do
  case "$host" in
    127.* | localhost | localhost:* | \[::1\]*) echo "empaquetar: $host es local; un paquete lleva los hosts de un despliegue real" >&2; exit 2 ;;
  esac
done
# Debian's flags, with every hardening option (-O2, fortified functions, stack protector, full
# RELRO, immediate binding), without debug information, which stripping would drop anyway.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# Only what the package holds is built: no tests, no local service.
cmake -S "$raiz" -B "$carpeta" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
  -DASISTELO_HOST_SERVICIO="$ASISTELO_HOST_SERVICIO" -DASISTELO_HOST_WEB="$ASISTELO_HOST_WEB" >/dev/null
cmake --build "$carpeta" -j"${ASISTELO_NUCLEOS:-$(nproc)}" --target asistelo_ridira app asistelo_paquete >&2
(cd "$carpeta" && cpack -G DEB >&2)
version=$(sed -n 's/^set(ASISTELO_VERSION "\(.*\)")$/\1/p' "$raiz/CMakeLists.txt")
echo "$carpeta/asistelo_${version}_$(dpkg --print-architecture).deb"
