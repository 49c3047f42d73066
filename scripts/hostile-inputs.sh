#!/usr/bin/env bash
# Runs build/bin/vinra-sim on each hostile input of docs/reliability.md and prints a
# table row for each: wall-clock seconds and peak memory (from /usr/bin/time -v), the
# exit status and the first line vinra-sim wrote to standard error (cut at 150
# characters), or with --catalogue the first report line that says why the catalogue
# did not load. The inputs are made in a scratch folder, removed at the end. Exits 1
# when a run took 10 s or more, or 512 MB or more.
#
#   scripts/hostile-inputs.sh [VINRA_SIM]
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sim=$(realpath "${1:-$root/build/bin/vinra-sim}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp XDG_DATA_HOME=$work/data
mkdir -p "$TMPDIR" "$XDG_DATA_HOME" "$work/folder"
cd "$work"
: >empty.vsim
mkfifo fifo

# A project of N walls, each with its three surfaces.
walls() {
  python3 - "$1" <<'PY'
import sys
n = int(sys.argv[1])
print('{\n  "format": "vinra-sim project",\n  "version": 1,\n  "attributes": {"fills": [], "materials": []},\n  "libraries": [],\n  "elements": [')
wall = ('    {"kind":"wall","name":"V%d","geometry":{"from":"%d,0","to":"%d,1","height":"3","thickness":"0.2"},'
        '"materials":[{"group":"surface","material":0,"overridden":false},'
        '{"group":"surface","material":0,"overridden":false},{"group":"surface","material":0,"overridden":false}]}')
print(',\n'.join(wall % (i, i, i) for i in range(n)))
print('  ]\n}')
PY
}
walls 100000 >walls-100000.json
python3 -c "print('{\"a\":1,\"d\":' + '['*100000 + ']'*100000 + ',\"e\":1}')" >deep.json
# 200 MB: one text field of that length, and as many walls as make that size.
python3 -c "
import sys
sys.stdout.write('{\"format\": \"vinra-sim project\", \"version\": 1, \"x\": \"' + 'a' * 200000000 + '\"}')" >text-200mb.json
walls 700000 >walls-200mb.json
python3 -c "import sys; sys.stdout.write('wheel 11' + ' -1' * 20000000 + '\n')" >wheel-60mb.vsim
python3 -c "import sys; sys.stdout.write('type 10 \"' + 'x' * 60000000 + '\"\n')" >text-60mb.vsim
python3 -c "import sys; sys.stdout.write('add wall V from=0,0 to=1,0 thickness=0.2 height=' + 'x' * 60000000 + '\n')" >word-60mb.vsim
cat >curtain.vsim <<'VSIM'
add curtain-wall F from=0,10 to=6,10 height=3 columns=1000 rows=1000
menu "Colour Palette"
choose 6 "Interiør"
choose 7 "Interiør Klassisk"
choose 11 "1315 Dyp mose"
choose 15 "Helmatt"
choose 16 "Innevegg Helmatt"
click 17
click 1
click 25
choose 5 #1
choose 9 "Bare klikket overflate"
click 10
point F 1 9.99 0.75
point cancel
VSIM
sed -e 's/^add curtain-wall F .*/add curtain-wall F from=0,10 to=100,10 height=100 columns=100 rows=100/' \
  -e 's/^point F .*/point F 50.5 9.99 50.5/' curtain.vsim >curtain-limit.vsim
python3 -c "
for i in range(100000): print('add wall V%d from=%d,0 to=%d,1 height=3 thickness=0.2' % (i, i, i))" >adds.vsim
# Just under the size limit: one array of small numbers, the most values per byte.
python3 -c "import sys; sys.stdout.write('{\"x\":[' + '0,' * 16700000 + '0]}')" >numbers.json
printf 'menu "Colour Palette"\npicture "project.json\\u0000.png"\n' >picture-nul.vsim
echo 'menu "Colour Palette"' >palette.vsim
head -c 100000000 /dev/zero >nul-100mb.vsim
head -c 100000000 /dev/zero >nul-100mb.xml
printf 'menu "Colour Palette"\npicture "fifo.png"\n' >picture-fifo.vsim
mkfifo fifo.png fifo.json.saving
# Catalogues: the shipped one with charts or colours added before its own.
catalogue=$(dirname "$sim")/../addon/vinra_product_db.xml
with() {  # element template with %d, count, section: the catalogue on standard output
  python3 - "$catalogue" "$1" "$2" "$3" <<'PY'
import sys
text = open(sys.argv[1], encoding='utf-8').read()
end = '</' + sys.argv[4] + '>'
at = text.index(end)
sys.stdout.write(text[:at] + ''.join(sys.argv[2] % i for i in range(int(sys.argv[3]))) + text[at:])
PY
}
with '<ColorChart id="X%d" no="K" texture="no"/>' 32769 ColorCharts >charts-32769.xml
with '<ColorChart id="X%d" no="K" texture="no"/>' 1000000 ColorCharts >charts-1000000.xml
with '<Color id="X%d" r="1" g="2" b="3" ncs="S 0500-N" luminance="1"/>' 2000000 Colors >colours-2000000.xml
mkdir -p fifo-template/CineRenderMaterials
cp "$catalogue" fifo-template/
mkfifo fifo-template/CineRenderMaterials/vinra_struktur_fin.masterscript
cp "$root/tests/e2e/concurrent/three-textured.vsim" textured.vsim

row() {  # description, then the arguments
  local what=$1
  shift
  /usr/bin/time -v -o time.txt timeout 60 "$sim" "$@" >stdout.txt 2>stderr.txt
  local status=$?
  local seconds memory message
  seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' time.txt)
  memory=$(sed -n 's/.*Maximum resident set size (kbytes): //p' time.txt)
  message=$(grep -v '^usage:' stderr.txt | head -n 1 | cut -c 1-150)
  # A catalogue that did not load: the report line before the loader's alert.
  why=$(grep -B1 -e "An error has occured while reading the database" -e "I/O error" stdout.txt | head -n 1 | cut -c 1-150)
  [ -n "$why" ] && message=$why
  [ "$status" = 124 ] && message="(did not end within 60 s)"
  printf '| %s | %s | %s MB | %s | %s |\n' "$what" "$seconds" "$((memory / 1024))" "$status" "$message"
  # m:ss.ss: whole seconds, and the limits the inputs must stay under.
  local whole=$(( 10#${seconds%%:*} * 60 + 10#$(cut -d. -f1 <<<"${seconds#*:}") ))
  if [ "$whole" -ge 10 ] || [ "$memory" -ge $((512 * 1024)) ]; then over="$over
  $what: $seconds, $((memory / 1024)) MB"; fi
}
over=""
echo "| input | time (m:ss) | memory | exit | message |"
echo "|---|---|---|---|---|"
row "project nested 100 000 deep (200 KB)" --project deep.json empty.vsim
row "project of 100 000 walls ($(($(stat -c %s walls-100000.json) / 1000000)) MB)" --project walls-100000.json empty.vsim
row "project of 700 000 walls ($(($(stat -c %s walls-200mb.json) / 1000000)) MB)" --project walls-200mb.json empty.vsim
row "project of 100 000 walls opened and saved" --project walls-100000.json --save saved.json empty.vsim
row "project of $(($(stat -c %s numbers.json) / 1000000)) MB of numbers in one array" --project numbers.json empty.vsim
row "project with a 200 MB text" --project text-200mb.json empty.vsim
row "a 60 MB wheel line" wheel-60mb.vsim
row "a 60 MB text in quotes" text-60mb.vsim
row "a 60 MB word in an add line" word-60mb.vsim
row "curtain wall of 1000 x 1000 panels and a click" curtain.vsim
row "curtain wall of 100 x 100 panels (the limit) and a click" curtain-limit.vsim
row "100 000 add lines" adds.vsim
row "picture name with a NUL" picture-nul.vsim
row "--catalogue FOLDER" --catalogue folder palette.vsim
row "--catalogue FIFO" --catalogue fifo palette.vsim
row "--project FOLDER" --project folder empty.vsim
row "--project FIFO" --project fifo empty.vsim
row "FIFO as the script" fifo
row "a script of 100 MB of NULs" nul-100mb.vsim
row "standard input that never ends (/dev/zero)" - </dev/zero
row "--save FILE whose FILE.saving is a FIFO" --save fifo.json empty.vsim
row "a picture into a FIFO" picture-fifo.vsim
row "a FIFO template in CineRenderMaterials/ and \"Lag materialer\"" --catalogue fifo-template/vinra_product_db.xml textured.vsim
row "catalogue of 100 MB of NULs" --catalogue nul-100mb.xml palette.vsim
row "catalogue with 32 769 charts more" --catalogue charts-32769.xml palette.vsim
row "catalogue with 1 000 000 charts more ($(($(stat -c %s charts-1000000.xml) / 1000000)) MB)" --catalogue charts-1000000.xml palette.vsim
row "catalogue with 2 000 000 colours more ($(($(stat -c %s colours-2000000.xml) / 1000000)) MB)" --catalogue colours-2000000.xml palette.vsim
if [ -n "$over" ]; then
  echo "over 10 s or 512 MB:$over" >&2
  exit 1
fi
