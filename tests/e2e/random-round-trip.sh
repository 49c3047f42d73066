#!/usr/bin/env bash
# Every project a session can save opens again: random sessions that add elements of
# every kind, under names of every sort (spaces, letters beyond ASCII, escapes, line
# breaks, quotes, empty, NUL), are saved, opened and saved again. A session either is
# refused with the line that is wrong, saving nothing, or its saved file opens and
# saves again byte for byte. (Before, an element named "" or holding a NUL was saved
# and then refused by --project.) The sessions come from a fixed seed.
set -uo pipefail
sim=$(realpath "$1")
rounds=${2:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work XDG_DATA_HOME=$work/data
mkdir -p "$XDG_DATA_HOME"
cd "$work"
: >empty.vsim
python3 - "$rounds" <<'PY'
import random
random.seed(20270103)
adds = [
    'add wall {} from=0,0 to=5,0 bottom=0 height=2.7 thickness=0.2',
    'add slab {} from=0,0 to=5,4 level=0 thickness=0.25',
    'add roof {} from=0,4 to=5,4 depth=4 slope=30 level=2.7 thickness=0.3',
    'add shell {} from=10,0 to=15,4 level=0 thickness=0.2',
    'add mesh {} from=-10,-10 to=-2,-2 level=-0.5',
    'add beam {} from=0,2 to=5,2 level=2.4 width=0.2 height=0.3',
    'add column {} at=6,6 width=0.3 depth=0.3 height=2.7',
    'add column-segment {} at=7,6 width=0.3 depth=0.3 height=2.7',
    'add morph {} at=8,8 width=1 depth=1 height=1',
    'add window {} at=1.5,0 z=0.9 width=1.2 depth=0.2 height=1.2',
    'add door {} at=3.5,0 width=0.9 depth=0.2 height=2.1',
    'add object {} at=2,2 width=0.5 depth=0.5 height=0.9',
    'add lamp {} at=2,3 z=2.5 width=0.3 depth=0.3 height=0.2',
    'add skylight {} at=2,6 z=3.5 width=1 depth=1 height=0.2',
    'add curtain-wall {} from=0,10 to=6,10 height=3 columns=3 rows=2',
]
pieces = ['Vegg', 'Dør', 'Blå Ω ✓', ' ', '\\u000A', '\\u000D', '\\"', '\\\\', '\\u0000', '\\u2028', '#', '=',
          'material 9: x', '\\u00A0', '\\uD83D\\uDE00']
for n in range(int(__import__('sys').argv[1])):
    lines = []
    for i, add in enumerate(random.sample(adds, random.randint(1, len(adds)))):
        kind = random.random()
        if kind < 0.05:
            name = '""'
        else:
            name = '"' + ''.join(random.choice(pieces) for _ in range(random.randint(1, 4))) + str(i) + '"'
        lines.append(add.format(name))
    open('s%d.vsim' % n, 'w', encoding='utf-8').write('\n'.join(lines) + '\n')
PY
failed=0
refused=0
for ((n = 0; n < rounds; n++)); do
  rm -f first.json second.json
  "$sim" --save first.json "s$n.vsim" >first.out 2>first.err
  status=$?
  if [ "$status" = 2 ] && grep -q '^error: line [0-9]*: ' first.err && [ ! -e first.json ]; then
    refused=$((refused + 1))
    continue
  fi
  if [ "$status" != 0 ]; then
    echo "session $n: exit $status: $(head -n 1 first.err)" >&2
    sed 's/^/  /' "s$n.vsim" >&2
    failed=1
    continue
  fi
  if ! "$sim" --project first.json --save second.json empty.vsim >second.out 2>second.err ||
    ! cmp -s first.json second.json; then
    echo "session $n: saved, but does not open and save again alike: $(head -n 1 second.err)" >&2
    sed 's/^/  /' "s$n.vsim" >&2
    failed=1
  fi
done
# Both kinds must occur, or the sessions test nothing of the refusals.
if [ "$refused" = 0 ] || [ "$refused" = "$rounds" ]; then
  echo "$refused of $rounds sessions refused: the generator no longer covers both" >&2
  failed=1
fi
exit $failed
