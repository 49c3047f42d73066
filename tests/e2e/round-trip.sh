#!/usr/bin/env bash
# A project saved and opened again gives the same outcome: opens PROJECT, saves it,
# opens the saved file and saves again; both saved files are the same byte for byte,
# and the sessions on the original and on the saved project print the same outcome.
set -euo pipefail
sim=$(realpath "$1")
project=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work XDG_DATA_HOME=$work/data
cd "$work"
: >empty.vsim
"$sim" --project "$project" --save first.json empty.vsim >first.out
"$sim" --project first.json --save second.json empty.vsim >second.out
cmp first.json second.json
diff -u first.out second.out
# The saved file must hold what was opened, not just agree with itself.
grep -q '^material ' first.out
