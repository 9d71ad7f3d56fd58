#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang and runs each for a
# bounded time (MQ_FUZZ_SECONDS, default 30). Fails when a target crashes,
# hangs or trips a sanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MQ_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${MQ_FUZZ_SECONDS:-30}
shopt -s nullglob
targets=("$root"/tests/fuzz/fuzz_*.cpp)
if ((${#targets[@]} == 0)); then
  echo "no fuzz targets"
  exit 0
fi
CC=clang CXX=clang++ cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --parallel "$(nproc)"
for source in "${targets[@]}"; do
  name=$(basename "$source" .cpp)
  corpus="$root/tests/fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  dirs=("$work")
  [ -d "$corpus" ] && dirs+=("$corpus")
  echo "fuzzing $name for ${seconds}s"
  (cd "$work" && "$build/$name" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=0 "${dirs[@]}" >"$work/log" 2>&1) || {
    tail -n 60 "$work/log"
    echo "$name failed"
    exit 1
  }
  rm -rf "$work"
done
echo "fuzzing passed"
