#!/usr/bin/env bash
# Builds paddock-sim and plays the default session; extra arguments go to paddock-sim.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target paddock-sim
exec ./build/default/apps/paddock-sim/paddock-sim "$@"
