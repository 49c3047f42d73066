#!/usr/bin/env bash
# Sets everything up, then runs the catalogue checker on the shipped catalogue.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" >&2  # the checker's report alone on standard output
build="${BUILD_DIR:-$root/build}"
exec "$build/bin/vinra-catalogue" "$build/addon/vinra_product_db.xml" "$@"
