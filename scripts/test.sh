#!/usr/bin/env bash
# Builds and runs the whole test suite under both presets, saying how long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
for preset in default asan; do
  start=$SECONDS
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  built=$SECONDS
  ctest --preset "$preset" -j "$jobs"
  echo "$preset: built in $((built - start)) s, tests ran in $((SECONDS - built)) s"
done
