#!/usr/bin/env bash
# Installs what is needed, builds Mac-Quil and starts it.
# With no connection file yet, it asks for a collection (the default is a
# local "Trains.rsd" in ~/.config/Mac-Quil).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
exec "${MQ_BUILD_DIR:-$root/build}/src/mac-quil" "$@"
