#!/usr/bin/env bash
# A project saved and opened again gives the same outcome. Given a project file,
# opens it and saves it; given a session script, plays it on a new project and saves
# that. Then opens the saved file and saves it again: both files are the same byte
# for byte, and both sessions print the same project lines (libraries, materials,
# elements; the session report and undo history are the session's, not the project's).
set -euo pipefail
sim=$(realpath "$1")
source=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work XDG_DATA_HOME=$work/data
cd "$work"
: >empty.vsim
if [ "${source##*.}" = vsim ]; then
  "$sim" --save first.json "$source" >first.out
else
  "$sim" --project "$source" --save first.json empty.vsim >first.out
fi
"$sim" --project first.json --save second.json empty.vsim >second.out
cmp first.json second.json
project_lines() { grep -E '^(library|material [0-9]+|element [^:]+):' "$1" || true; }
diff -u <(project_lines first.out) <(project_lines second.out)
# The saved file must hold what there was, not just agree with itself.
[ -n "$(project_lines first.out)" ]
