#!/usr/bin/env bash
# Sets everything up, then runs the benchmarks and prints the figures against their targets.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
build="${BUILD_DIR:-$root/build}"
exec "$build/bin/vinra-bench" --benchmark_color=false "$@"
