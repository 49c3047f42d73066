#!/usr/bin/env bash
# Two vinra-sim sessions making three textured materials each, started together over
# and over with one local application data folder (as two instances of the host on
# one user account): each run makes its three materials without an error, and the
# temporary library is gone afterwards. Before each run had a folder of its own in
# "VinraTempLibrary", the runs removed each other's master scripts.
set -uo pipefail
sim=$(realpath "$1")
session=$(realpath "$2")
rounds=${3:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work XDG_DATA_HOME=$work/data
mkdir -p "$XDG_DATA_HOME"
failed=0
for ((round = 1; round <= rounds; round++)); do
  "$sim" "$session" >"$work/a.out" 2>"$work/a.err" &
  a=$!
  "$sim" "$session" >"$work/b.out" 2>"$work/b.err" &
  b=$!
  wait $a; status_a=$?
  wait $b; status_b=$?
  for run in a b; do
    status=status_$run
    made=$(grep -c '^material [0-9]*: Vinra' "$work/$run.out")
    if [ "${!status}" != 0 ] || [ "$made" != 3 ] || grep -q '^alert' "$work/$run.out"; then
      echo "round $round, run $run: exit ${!status}, $made of 3 materials" >&2
      sed 's/^/  /' "$work/$run.err" >&2
      grep '^alert' "$work/$run.out" | sed 's/^/  /' >&2
      failed=1
    fi
  done
done
if [ -e "$XDG_DATA_HOME/VinraTempLibrary" ]; then
  echo "left behind: $(find "$XDG_DATA_HOME/VinraTempLibrary" | head -5)" >&2
  failed=1
fi
exit $failed
