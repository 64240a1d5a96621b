#!/bin/sh
# Runs the Windows layer's tests under wine, without a display, in a wine prefix of their own made in
# a temporary folder (once per run: a prefix's first start takes seconds) and removed afterwards.
# Twice: as started from the shell (no console), then from a terminal, whose console the probe
# program must join. Usage: con_wine.sh TEST_PROGRAM PROBE_PROGRAM
set -eu
prueba=$1
sonda=$2
WINEPREFIX=$(mktemp -d)
export WINEPREFIX
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
# Quiet: no debug channels, no offer to install the .NET and HTML engines, no display at all.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# The prefix's first start reports its new configuration (and a missing 32-bit part): not the tests'.
wineboot -i >/dev/null 2>&1
# Windows without a display: wine's null graphics driver, taken up when the prefix starts again.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
wineserver -k
wineserver -w
fallo=0
wine "$prueba" "$sonda" || fallo=1
# script(1) gives the test program a terminal, so wine gives it a console; its report goes to a file,
# as the terminal's copy is full of the console's escape sequences.
informe="$WINEPREFIX/consola-padre.txt"
terminal="$WINEPREFIX/terminal"
script -qec "wine '$prueba' '$sonda' consola-padre 'Z:$informe'" "$terminal" >/dev/null 2>&1 || fallo=1
cat "$informe" 2>/dev/null || { echo "FALLA: sin informe de la prueba con consola"; fallo=1; }
# What the probe printed through its standard streams reached the terminal: its text without the
# escape sequences (wine's console draws a space as a cursor move).
sed -e 's/\x1b\[1C/ /g' -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\r//g' "$terminal" >"$terminal.txt"
sed -n 's/.*= "\(sonda: [^"]*\)";/\1/p' "$(dirname "$0")/lineas_sonda.h" >"$WINEPREFIX/lineas"
[ -s "$WINEPREFIX/lineas" ] || { echo "FALLA: sin líneas de la sonda que buscar"; fallo=1; }
while IFS= read -r linea; do
  grep -qxF "$linea" "$terminal.txt" || { echo "FALLA: \"$linea\" no llega a la terminal"; fallo=1; }
done <"$WINEPREFIX/lineas"
exit $fallo
