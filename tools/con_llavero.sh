#!/bin/sh
# Runs a command against a fresh, unlocked Secret Service (gnome-keyring) on the current
# D-Bus session; call it under dbus-run-session. The keyring lives in a temporary home.
set -eu
command -v gnome-keyring-daemon >/dev/null || { echo "gnome-keyring-daemon is missing (apt-get install gnome-keyring)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'kill "${GNOME_KEYRING_PID:-0}" 2>/dev/null || true; rm -rf "$dir"' EXIT
export HOME="$dir" XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# A throwaway password for a keyring that is deleted with the folder.
clave=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
eval "$(printf '%s' "$clave" | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
"$@"
