#!/usr/bin/env bash
# A script, --project or --catalogue that is a folder or a FIFO is refused at once with
# exit status 2 and a message naming it and what it is (before, a FIFO waited for a
# writer forever and a folder failed with a library's words), and no scratch add-on
# folder is left behind. So are files vinra-sim writes to (a save's .saving file, a
# picture) and master script templates that are not files (a FIFO waited inside the
# host for ever, a folder failed the whole run). Each run is given 10 s, far more than a refusal takes, so a
# run that waits shows as a failure instead of hanging the suite.
set -uo pipefail
sim=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp XDG_DATA_HOME=$work/data
mkdir -p "$TMPDIR" "$XDG_DATA_HOME" "$work/folder"
cd "$work"
mkfifo fifo
echo 'menu "Colour Palette"' >script.vsim
failed=0
check() {  # expected message, then the arguments
  local expected=$1
  shift
  local output status
  output=$(timeout 10 "$sim" "$@" 2>&1 >/dev/null)
  status=$?
  if [ "$status" != 2 ] || [ "$(head -n 1 <<<"$output")" != "$expected" ]; then
    echo "vinra-sim $*: exit $status, said: $output" >&2
    echo "  expected exit 2 and: $expected" >&2
    failed=1
  fi
  if compgen -G "$TMPDIR/vinra-sim-*" >/dev/null; then
    echo "vinra-sim $*: a scratch add-on folder was left behind" >&2
    rm -rf "$TMPDIR"/vinra-sim-*
    failed=1
  fi
}
check "error: the catalogue folder is a folder, not a file" --catalogue folder script.vsim
check "error: the catalogue fifo is a FIFO, not a file" --catalogue fifo script.vsim
check "error: folder: cannot be read: it is a folder, not a file" --project folder script.vsim
check "error: fifo: cannot be read: it is a FIFO, not a file" --project fifo script.vsim
check "error: cannot read the script fifo: it is a FIFO, not a file" fifo
check "error: cannot read the script folder: it is a folder, not a file" folder
check "error: cannot read the script fifo: it is a FIFO, not a file" --catalogue script.vsim fifo
mkfifo p.json.saving x.png
mkdir d.json.saving
: >file
printf 'menu "Colour Palette"\npicture "x.png"\n' >picture.vsim
: >empty.vsim
check "error: p.json: cannot save: p.json.saving is a FIFO, not a file" --save p.json empty.vsim
check "error: d.json: cannot save: d.json.saving is a folder, not a file" --save d.json empty.vsim
check "error: line 2: picture: cannot write ./x.png: it is a FIFO, not a file" picture.vsim
check "error: cannot make the pictures folder file: it is a file, not a folder" --pictures file picture.vsim

# Templates beside a catalogue: a FIFO and a folder fail their own materials only.
mkdir -p own/CineRenderMaterials
cp "$(dirname "$sim")/../addon/vinra_product_db.xml" own/
mkfifo own/CineRenderMaterials/vinra_struktur_fin.masterscript
mkdir own/CineRenderMaterials/vinra_struktur_grov.masterscript
output=$(timeout 10 "$sim" --catalogue own/vinra_product_db.xml "$here/concurrent/three-textured.vsim" 2>&1)
status=$?
for expected in "report: Error while opening master script file [CineRenderMaterials/vinra_struktur_fin.masterscript]: it is a FIFO, not a file" \
  "report: Error while opening master script file [CineRenderMaterials/vinra_struktur_grov.masterscript]: it is a folder, not a file" \
  "undo: Create/Delete surface materials"; do
  if [ "$status" != 0 ] || ! grep -qF "$expected" <<<"$output"; then
    echo "templates that are not files: exit $status, expected 0 and: $expected" >&2
    sed 's/^/  /' <<<"$output" >&2
    failed=1
  fi
done
exit $failed
