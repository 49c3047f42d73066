#!/usr/bin/env bash
# A run whose standard output is closed (a pipe into `head` that has gone) still saves
# its project, leaves no scratch add-on folder, says nothing on standard error, and
# ends with exit status 3. Before, SIGPIPE ended it while it printed the outcome,
# before the save, with status 0 through the pipe and the scratch folder left.
set -uo pipefail
sim=$(realpath "$1")
session=$(realpath "$2")
catalogue=$(realpath "$(dirname "$sim")/../addon/vinra_product_db.xml")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp XDG_DATA_HOME=$work/data
mkdir -p "$TMPDIR" "$XDG_DATA_HOME"
cd "$work"
failed=0
# Standard output a pipe whose reader is gone; SIGPIPE as a shell leaves it (Python
# ignores it, and an ignored signal stays ignored across exec).
closed() {
  python3 -c '
import os, signal, sys
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
r, w = os.pipe()
os.close(r)
os.dup2(w, 1)
os.execv(sys.argv[1], sys.argv[1:])' "$@"
}
for options in "" "--catalogue $catalogue"; do
  rm -f saved.json
  # shellcheck disable=SC2086
  "$sim" $options --save expected.json "$session" >/dev/null 2>&1 || { echo "the session fails on its own" >&2; exit 1; }
  # A --catalogue run's library is in its scratch folder, whose name changes each run.
  sed -i 's|/vinra-sim-[^/"]*/|/SCRATCH/|' expected.json
  # shellcheck disable=SC2086
  closed "$sim" $options --save saved.json "$session" 2>stderr.txt
  status=$?
  sed -i 's|/vinra-sim-[^/"]*/|/SCRATCH/|' saved.json
  if [ "$status" != 3 ] || [ -s stderr.txt ] || ! cmp -s saved.json expected.json; then
    echo "vinra-sim $options with a closed pipe: exit $status (expected 3), stderr: $(cat stderr.txt)" >&2
    cmp saved.json expected.json >&2
    failed=1
  fi
  if compgen -G "$TMPDIR/*" >/dev/null; then
    echo "vinra-sim $options with a closed pipe left $(ls "$TMPDIR")" >&2
    rm -rf "${TMPDIR:?}"/*
    failed=1
  fi
done
# A whole outcome is status 0.
"$sim" --save saved.json "$session" | cat >/dev/null
status=${PIPESTATUS[0]}
[ "$status" = 0 ] || { echo "vinra-sim into a pipe read to its end: exit $status" >&2; failed=1; }
exit $failed
