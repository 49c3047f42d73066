#!/usr/bin/env bash
# Draws the README's picture of the colour manager: builds the project, then runs
# the picture test, which drives the dialog on the installed add-on through the
# scripted user and writes the stand-in's window picture to docs/colour-manager.png.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
VINRA_PICTURE_OUT="$root/docs/colour-manager.png" \
    "$build/bin/vinra_tests" --gtest_filter='ColorManagerPictureTest.*'
