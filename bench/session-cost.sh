#!/usr/bin/env bash
# Instructions, counted with callgrind through vinra-sim, of what the user repeats in
# one session: opening the colour manager on catalogue L (66 667 variation elements,
# 5 000 colours) once, twice and three times, each closed with "Lukk"; and
# whole-element paint clicks in a project of 1 000 and of 10 000 walls: the first click
# of the session (which reads the contrast check's plan index, kept for the session
# from then on), five clicks of a painting run after the first run, and five clicks
# of the session's first run.
# Each figure is the session's count less that of the same session without the
# repeated part.
#
#   bench/session-cost.sh [build/bin]
set -euo pipefail
bin=$(realpath "${1:-build/bin}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count() {  # count NAME [vinra-sim options...]
  local name=$1
  shift
  (cd "$work" && TMPDIR="$work" XDG_DATA_HOME="$work" valgrind --tool=callgrind \
    --callgrind-out-file="$work/$name.cg" "$bin/vinra-sim" "$@" "$work/$name.vsim" >/dev/null 2>&1)
  callgrind_annotate "$work/$name.cg" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}
"$bin/catalogue-gen" --colors 5000 --charts 4 --products 20 --glosses 5 --textures 3 --variations 66667 \
  -o "$work/L" >/dev/null
# A catalogue modified in the last seconds before it is read is not kept (its file
# system's clock may not tell the next change): L is dated a minute back.
touch -d '1 minute ago' "$work/L/vinra_product_db.xml"
for n in 0 1 2 3; do
  : >"$work/open$n.vsim"
  for ((i = 0; i < n; i++)); do printf 'menu "Colour Palette"\nclick 2\n' >>"$work/open$n.vsim"; done
done
open=()
for n in 0 1 2 3; do open[n]=$(count "open$n" --catalogue "$work/L/vinra_product_db.xml"); done
first=$((open[1] - open[0]))
second=$((open[2] - open[1]))
third=$((open[3] - open[2]))
echo "colour manager on L: first opening $first instructions, second $second, third $third;" \
  "second / first $(awk -v a="$second" -v b="$first" 'BEGIN { printf "%.3f", a / b }')"
# The sessions of a project of N walls: "run C" paints C walls in one painting run
# ("Male" pressed, the clicks, a click on empty space); "run 1, run C" has a painting
# run of one click before that one.
clicks() {  # clicks FIRST COUNT: COUNT clicks on every 100th wall from FIRST on
  for ((c = 0; c < $2; c++)); do echo "point W$(($1 + c * 100)) 2.5 $((($1 + c * 100) * 2)) 1.5"; done
}
for walls in 1000 10000; do
  for name in 0 1 5 1+0 1+5; do
    {
      for ((i = 0; i < walls; i++)); do
        echo "add wall W$i from=0,$((i * 2)) to=5,$((i * 2)) bottom=0 height=2.7 thickness=0.2"
      done
      printf '%s\n' 'menu "Colour Palette"' 'choose 6 "Interiør"' 'choose 7 "Interiør Klassisk"' \
        'choose 11 "1035 Mose"' 'choose 15 "Helmatt"' 'choose 16 "Innevegg Helmatt"' 'click 17' 'click 1' \
        'click 25' 'click 10'
      case $name in
        1+*) clicks 900 1; printf '%s\n' 'point empty' 'click 10'; clicks 0 "${name#1+}" ;;
        *) clicks 0 "$name" ;;
      esac
      echo "point empty"
    } >"$work/walls$walls-$name.vsim"
  done
  # The clicks must have painted: six walls in two runs.
  painted=$(cd "$work" && "$bin/vinra-sim" "$work/walls$walls-1+5.vsim" | grep -c '^element W.*"Vinra')
  [ "$painted" -eq 6 ] || { echo "the clicks painted $painted walls, not 6" >&2; exit 1; }
  declare -A session=()
  for name in 0 1 5 1+0 1+5; do session[$name]=$(count "walls$walls-$name"); done
  first[walls]=$((${session[1]} - ${session[0]}))
  later[walls]=$((${session[1+5]} - ${session[1+0]}))
  fromFirst[walls]=$((${session[5]} - ${session[0]}))
  echo "among $walls walls: the session's first paint click ${first[walls]} instructions;" \
    "five clicks of a later painting run ${later[walls]}; five clicks from the session's first on ${fromFirst[walls]}"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "10 000 walls / 1 000 walls: five clicks of a later painting run $(ratio "${later[10000]}" "${later[1000]}");" \
  "the first click $(ratio "${first[10000]}" "${first[1000]}");" \
  "five clicks from the session's first on $(ratio "${fromFirst[10000]}" "${fromFirst[1000]}")"
