#!/bin/sh
# Installs what is missing, builds, and runs every test headless: the QML tests offscreen,
# the end-to-end tests in a virtual X display, the keychain test in a private D-Bus session.
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/tools/preparar.sh"
cd "$raiz/build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 --timeout 300
