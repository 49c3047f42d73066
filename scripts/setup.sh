#!/usr/bin/env bash
# Installs what the build needs (Debian packages), then configures and builds the
# project into build/ with CMake and Ninja. Sourced or run by run.sh and test.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(g++ cmake ninja-build pkg-config libpugixml-dev libboost-dev libboost-filesystem-dev
          libboost-system-dev libutfcpp-dev libglm-dev libgtest-dev libbenchmark-dev
          libcairo2-dev libfontconfig-dev liblcms2-dev libjpeg62-turbo-dev fonts-dejavu-core fonts-noto-core
          fonts-noto-cjk libharfbuzz-dev nlohmann-json3-dev libicu-dev
          clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    # On a fresh machine an unattended upgrade often holds the package manager's lock:
    # apt-get is run again while it does, for APT_LOCK_TIMEOUT seconds (300 by default).
    lock_timeout=${APT_LOCK_TIMEOUT:-300}
    apt_waiting() {
      local waited=0 output status holder
      while :; do
        output=$(apt-get -o "DPkg::Lock::Timeout=$lock_timeout" "$@" 2>&1)
        status=$?
        if [ "$status" -eq 0 ]; then
          [ -z "$output" ] || printf '%s\n' "$output"
          return 0
        fi
        if ! grep -q 'Could not get lock' <<<"$output" || [ "$waited" -ge "$lock_timeout" ]; then
          printf '%s\n' "$output" >&2
          return "$status"
        fi
        if [ "$waited" -eq 0 ]; then
          holder=$(grep -o 'held by process [0-9]* ([^)]*)' <<<"$output" | head -n 1)
          echo "setup.sh: another package manager holds apt's lock${holder:+ (${holder#held by })}; waiting up to ${lock_timeout} s for it to end" >&2
        fi
        sleep 5
        waited=$((waited + 5))
      done
    }
    echo "setup.sh: installing ${missing[*]}" >&2
    if ! apt_waiting update -qq || ! apt_waiting install -y -qq --no-install-recommends "${missing[@]}"; then
      echo "setup.sh: the packages could not be installed. When another package manager held the lock," >&2
      echo "let it end (ps -C apt-get,apt,dpkg,unattended-upgr shows it), then run:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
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
