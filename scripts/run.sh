#!/usr/bin/env bash
# Sets everything up, then plays the demo session (examples/demo.vsim) with vinra-sim.
# Its pictures go to build/demo-pictures (set PICTURES to choose another folder);
# further options go to vinra-sim (--echo prints each line as it runs).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" >&2  # the session's outcome alone on standard output
build="${BUILD_DIR:-$root/build}"
pictures="${PICTURES:-$build/demo-pictures}"
status=0
"$build/bin/vinra-sim" --pictures "$pictures" "$@" "$root/examples/demo.vsim" || status=$?
# Said last, after the outcome, where the reader looks when the session has ended.
if [ "$status" -eq 0 ]; then
  echo "The demo ran to its end; its pictures are in $pictures:" >&2
  (cd "$pictures" && ls -1 -- *.png) | sed 's/^/  /' >&2
else
  echo "The demo stopped with status $status (see the error above)." >&2
fi
exit "$status"
