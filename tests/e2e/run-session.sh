#!/usr/bin/env bash
# Plays one session script through vinra-sim and compares what it printed with the
# expected file (NAME.out beside NAME.vsim, or the third argument): standard output,
# then standard error with "stderr: " before each line, then "exit: STATUS".
#
# Header lines of the script set up the run:
#   # args: ...        command-line options before the script ($E2E is this folder,
#                      $WORK a scratch folder that is the current folder of the run)
#   # env: NAME=VALUE  an environment variable for the run (same placeholders)
#   # picture: FILE    a PNG file the run must have written into $WORK
#   # file: FILE EXPECTED  a file the run must have written into $WORK, compared byte
#                      for byte with EXPECTED (relative to this folder)
# In the comparison the add-on folder copies vinra-sim lays out under $WORK read as
# $SCRATCH, $WORK as $WORK and this folder as $E2E. UPDATE=1 writes the expected file
# instead.
set -uo pipefail
sim=$(realpath "$1")
session=$(realpath "$2")
expected=${3:-${session%.vsim}.out}
e2e=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"

expand() { local text=${1//\$E2E/$e2e}; printf '%s' "${text//\$WORK/$work}"; }

args=()
while IFS= read -r line; do
  read -ra words <<<"$(expand "$line")"
  args+=("${words[@]}")
done < <(sed -n 's/^# args: //p' "$session")
envs=(TMPDIR="$work" XDG_DATA_HOME="$work/data")
while IFS= read -r line; do envs+=("$(expand "$line")"); done < <(sed -n 's/^# env: //p' "$session")

(cd "$work" && env "${envs[@]}" "$sim" "${args[@]}" "$session" >"$work/stdout" 2>"$work/stderr")
status=$?

actual=$work/actual
{
  cat "$work/stdout"
  sed 's/^/stderr: /' "$work/stderr"
  echo "exit: $status"
} | sed -e "s|$work/vinra-sim-[0-9a-f]*-[0-9a-f]*-[0-9a-f]*|\$SCRATCH|g" -e "s|$work|\$WORK|g" -e "s|$e2e|\$E2E|g" >"$actual"

failed=0
# The copy of the add-on folder a --catalogue run lays out is gone after the run.
if compgen -G "$work/vinra-sim-*" >/dev/null; then
  echo "a scratch add-on folder was left behind in $work" >&2
  failed=1
fi
while IFS= read -r picture; do
  file=$work/$picture
  if [ "$(head -c 8 "$file" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
    echo "no PNG picture $picture was written" >&2
    failed=1
  fi
done < <(sed -n 's/^# picture: //p' "$session")

while read -r written wanted; do
  if [ "${UPDATE:-}" = 1 ]; then
    cp "$work/$written" "$e2e/$wanted" || failed=1
  elif ! cmp -s "$work/$written" "$e2e/$wanted"; then
    echo "the file $written the run wrote is not $wanted:" >&2
    diff -u "$e2e/$wanted" "$work/$written" >&2
    failed=1
  fi
done < <(sed -n 's/^# file: //p' "$session")

if [ "${UPDATE:-}" = 1 ]; then
  cp "$actual" "$expected"
  exit $failed
fi
if ! diff -u "$expected" "$actual"; then
  failed=1
fi
exit $failed
