#!/usr/bin/env bash
# Configures and builds Mac-Quil, its tests and its benchmarks in ./build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MQ_BUILD_DIR:-$root/build}
type=${MQ_BUILD_TYPE:-RelWithDebInfo}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
cmake --build "$build" --parallel "$(nproc)"
