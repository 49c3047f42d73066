#!/usr/bin/env bash
# Instructions of one paint click on a large curtain wall (50 x 40 panels), counted
# with callgrind through vinra-sim: a session that paints one top-row panel and one
# that paints three; the difference over two is the cost of a click after the first
# (the first builds the stand-in host's 3D model of the wall).
#
#   bench/click-cost.sh [build/bin/vinra-sim]
set -euo pipefail
sim=$(realpath "${1:-build/bin/vinra-sim}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prelude='add curtain-wall K from=0,10 to=100,10 height=80 columns=50 rows=40
menu "Colour Palette"
choose 6 "Interiør"
choose 7 "Interiør Klassisk"
choose 11 "1035 Mose"
choose 15 "Helmatt"
choose 16 "Innevegg Helmatt"
click 17
click 1
click 25
click 10'
printf '%s\npoint K 99 9.99 79\npoint empty\n' "$prelude" >"$work/one.vsim"
printf '%s\npoint K 99 9.99 79\npoint K 97 9.99 79\npoint K 95 9.99 79\npoint empty\n' "$prelude" >"$work/three.vsim"
count() {
  (cd "$work" && TMPDIR="$work" XDG_DATA_HOME="$work" valgrind --tool=callgrind \
    --callgrind-out-file="$work/$1.cg" "$sim" "$work/$1.vsim" >/dev/null 2>&1)
  callgrind_annotate "$work/$1.cg" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}
# The clicks must have painted: three panels in the longer session.
painted=$(cd "$work" && TMPDIR="$work" XDG_DATA_HOME="$work" "$sim" "$work/three.vsim" | grep '^element K:' |
  grep -o '"Vinra[^"]*"' | wc -l)
[ "$painted" -eq 3 ] || { echo "the clicks painted $painted panels, not 3" >&2; exit 1; }
one=$(count one)
three=$(count three)
echo "one click: $one instructions; three clicks: $three; a click after the first: $(((three - one) / 2))"
