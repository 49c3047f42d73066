#!/usr/bin/env bash
# Installs what the build needs (Debian packages), then configures and builds the
# project into build/ with CMake and Ninja. Sourced or run by run.sh and test.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(g++ cmake ninja-build pkg-config libpugixml-dev libboost-dev libboost-filesystem-dev
          libboost-system-dev libutfcpp-dev libglm-dev libgtest-dev libbenchmark-dev
          libcairo2-dev libfontconfig-dev libjpeg62-turbo-dev fonts-dejavu-core nlohmann-json3-dev libicu-dev
          clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Install them as root with:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

build="${BUILD_DIR:-$root/build}"
# VINRA_CMAKE_ARGS: further options of a build of its own (sanitized, fuzz).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${VINRA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
