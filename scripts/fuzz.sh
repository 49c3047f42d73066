#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS]
#
# Builds the fuzz targets of fuzz/ with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (FUZZ_BUILD_DIR moves it), then runs
# each target for SECONDS (default 60) in libFuzzer's fork mode on FUZZ_JOBS
# processes (default: every core; FUZZ_TARGETS picks targets), starting from the target's seed corpus and
# dictionary. Prints the executions and findings of each target; findings are
# minimised beside the originals in build-fuzz/fuzz-work/TARGET/artifacts/. Exit
# status 1 when anything was found.
#
# A finding, once mended, goes into fuzz/corpus/TARGET/, which the test suite
# replays, so that it stays mended.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds="${1:-60}"
jobs="${FUZZ_JOBS:-$(nproc)}"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
read -r -a targets <<<"${FUZZ_TARGETS:-catalogue catalogue-check gdl-script resource-file session-script project-file session-save}"

CXX=clang++-14 BUILD_DIR="$build" VINRA_CMAKE_ARGS="-DVINRA_FUZZ=ON -DVINRA_SANITIZE=ON" \
  "$root/scripts/setup.sh" >/dev/null

# Inputs go through files; a file system in memory keeps that from being the cost.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
found=0
for target in "${targets[@]}"; do
  work="$build/fuzz-work/$target"
  rm -rf "$work/artifacts"
  mkdir -p "$work/corpus" "$work/artifacts"
  # The working corpus grows in build-fuzz; the seeds in the source tree stay as they are.
  limits=(-timeout=10 -rss_limit_mb=1024)
  # Project files go deep and long: the cap lets an input pass the nesting and size limits.
  max_len=8192
  [ "$target" = project-file ] && max_len=262144
  # The check reads the same files as the load: it starts from the load's seeds and dictionary.
  seeds=$target
  [ "$target" = catalogue-check ] && seeds=catalogue
  # Sessions that add elements: the words of session scripts.
  dictionary=$seeds
  [ "$target" = session-save ] && dictionary=session-script
  "$build/bin/fuzz-$target" -fork="$jobs" -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
    -max_total_time="$seconds" "${limits[@]}" -max_len="$max_len" \
    -dict="$root/fuzz/$dictionary.dict" -artifact_prefix="$work/artifacts/" \
    "$work/corpus" "$root/fuzz/corpus/$seeds" >"$work/log" 2>&1 || true
  status=$(grep -E '^#[0-9]+: ' "$work/log" | tail -n 1 || true)
  executions=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$status")
  kinds=$(grep -oE 'oom/timeout/crash: [0-9/]+' <<<"$status" || true)
  mapfile -t artifacts < <(find "$work/artifacts" -type f -name '*-*' ! -name '*.min' ! -name '*.log' | sort)
  findings=${#artifacts[@]}
  echo "$target: ${executions:-0} executions in ${seconds}s on $jobs processes, $findings findings" \
       "(${kinds:-no status})"
  for artifact in "${artifacts[@]}"; do
    timeout 300 "$build/bin/fuzz-$target" -minimize_crash=1 -max_total_time=120 "${limits[@]}" \
      -exact_artifact_path="$artifact.min" "$artifact" >"$artifact.minimise.log" 2>&1 || true
    echo "  $(basename "$artifact"): $(grep -m1 -E 'ERROR|SUMMARY' "$artifact.minimise.log" || echo 'see the log')"
    [ -f "$artifact.min" ] && echo "    minimised: $artifact.min ($(stat -c %s "$artifact.min") bytes)"
  done
  [ "$findings" -eq 0 ] || found=1
done
exit "$found"
