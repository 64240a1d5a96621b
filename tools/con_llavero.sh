#!/bin/sh
# Runs a command against a fresh, unlocked Secret Service (gnome-keyring) on the current
# D-Bus session; call it under dbus-run-session. The keyring lives in a temporary home that
# goes away with the daemon when the command ends.
set -eu
command -v gnome-keyring-daemon >/dev/null || { echo "gnome-keyring-daemon is missing (apt-get install gnome-keyring)" >&2; exit 1; }
dir=$(mktemp -d)
export HOME="$dir" XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# A throwaway password for a keyring that is deleted with the folder.
od -An -N16 -tx1 /dev/urandom | tr -d ' \n' | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
llavero=$!
trap 'kill "$llavero" 2>/dev/null || true; rm -rf "$dir"' EXIT INT TERM
i=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true; do
  i=$((i + 1))
  [ $i -le 100 ] || { echo "the Secret Service did not start" >&2; exit 1; }
  sleep 0.05
done
"$@"
