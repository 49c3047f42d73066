#!/usr/bin/env bash
# Sets everything up, then runs the whole test suite through CTest.
#
#   ./scripts/test.sh             the normal build in build/ (BUILD_DIR moves it)
#   ./scripts/test.sh --sanitize  a clang build with AddressSanitizer and
#                                 UndefinedBehaviorSanitizer that stops at the first
#                                 fault, in build-sanitize/ (SANITIZE_BUILD_DIR moves it)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
case "${1:-}" in
  "") ;;
  --sanitize)
    export BUILD_DIR="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"
    export CXX=clang++-14 VINRA_CMAKE_ARGS="-DVINRA_SANITIZE=ON"
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    ;;
  *)
    echo "usage: $0 [--sanitize]" >&2
    exit 2
    ;;
esac
"$root/scripts/setup.sh"
build="${BUILD_DIR:-$root/build}"
ctest --test-dir "$build" --output-on-failure -j "${JOBS:-$(nproc)}"
