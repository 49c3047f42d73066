#!/usr/bin/env bash
# Whole-process wall times of catalogue loads against their floors, in interleaved
# rounds: each round runs every command once on the catalogue file, in an order of its
# own drawn at random, each timed as a whole process from its start to its end, so
# that a busy spell of the machine slows all of them a little rather than one a lot.
# Each figure is the median of its rounds, with the fastest.
#
#   bench/load-rounds.sh ROUNDS FILE LABEL=COMMAND...
#
# COMMAND is run with FILE as its last argument; for instance
#   bench/load-rounds.sh 31 L/vinra_product_db.xml \
#       floor="build/bin/vinra-bench --process floor" load="build/bin/vinra-bench --process load" \
#       independent="build/bin/independent-floor" before="OTHER/build/bin/vinra-bench --process load"
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 ROUNDS FILE LABEL=COMMAND..." >&2
  exit 2
fi
rounds=$1 file=$2
shift 2
labels=() commands=()
for pair in "$@"; do
  labels+=("${pair%%=*}")
  commands+=("${pair#*=}")
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((r = 0; r < rounds; r++)); do
  for i in $(shuf -i 0-$((${#labels[@]} - 1))); do
    start=$EPOCHREALTIME
    # shellcheck disable=SC2086  # the command's words are its program and options
    ${commands[i]} "$file" >/dev/null
    end=$EPOCHREALTIME
    echo "$(((${end/./} - ${start/./})))" >>"$work/$i"
  done
done
for i in "${!labels[@]}"; do
  sort -n "$work/$i" | awk -v label="${labels[i]}" '{ t[NR] = $1 }
    END { m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
          printf "%-12s median %7.1f ms, fastest %7.1f ms (%d rounds)\n", label, m / 1000, t[1] / 1000, NR }'
done
