#!/usr/bin/env bash
# Builds paddock-sim and plays the default session; extra arguments go to paddock-sim. The
# build writes one progress line (to stderr) and keeps its log in build/sim-build.log, shown
# only when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=build/sim-build.log
printf 'building paddock-sim ... ' >&2
if ! { cmake --preset default && cmake --build --preset default -j "$(nproc)" --target paddock-sim; } >"$log" 2>&1; then
  echo "failed; the build log ($log):" >&2
  cat "$log" >&2
  exit 1
fi
echo "done" >&2
exec ./build/default/apps/paddock-sim/paddock-sim "$@"
