#!/usr/bin/env bash
# Sets everything up, then plays the demo session (examples/demo.vsim) with vinra-sim.
# Its pictures go to build/demo-pictures (set PICTURES to choose another folder);
# further options go to vinra-sim (--echo prints each line as it runs).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" >&2  # the session's outcome alone on standard output
build="${BUILD_DIR:-$root/build}"
pictures="${PICTURES:-$build/demo-pictures}"
echo "pictures: $pictures" >&2
exec "$build/bin/vinra-sim" --pictures "$pictures" "$@" "$root/examples/demo.vsim"
