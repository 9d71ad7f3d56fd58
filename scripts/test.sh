#!/usr/bin/env bash
# Installs what is needed, builds everything, starts a private PostgreSQL
# server on loopback for the server tests, runs the fuzz targets for a
# bounded time and then every test with ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
# shellcheck source=/dev/null
source "$root/scripts/pg-test-server.sh"
export QT_QPA_PLATFORM=offscreen
cd "${MQ_BUILD_DIR:-$root/build}"
"$root/scripts/fuzz.sh"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
