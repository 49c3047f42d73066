#!/usr/bin/env bash
# cmake --install into a fresh prefix lays out the add-on folder as the host loads it
# and the tools under bin/; the installed vinra-sim, pointed at the installed folder
# and without being pointed, plays the demo to the same outcome as the build's.
# Without the installed catalogue the same run fails, so the add-on really is the
# installed one.
#   install.sh CMAKE BUILD_DIR SOURCE_DIR
set -uo pipefail
cmake=$1 build=$2 source=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
if ! "$cmake" --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1; then
  cat "$prefix/install.log" >&2
  exit 1
fi
failed=0
addon=$prefix/VinraTintraPalette
for part in VinraTintraPalette.apx vinra_product_db.xml Icons/color_icon_prototype.png \
            CineRenderMaterials/vinra_puss.masterscript VinraLibrary Resources/strings.txt \
            Resources/dialogs.txt bin/vinra-sim bin/vinra-catalogue bin/catalogue-gen bin/vinra-image-gen; do
  case $part in bin/*) path=$prefix/$part ;; *) path=$addon/$part ;; esac
  if [ ! -e "$path" ]; then
    echo "not installed: $path" >&2
    failed=1
  fi
done
unset VINRA_ADDON_DIR
# Pointed at the installed folder, and by default (the folder beside the programs' bin/).
for how in pointed default; do
  if [ $how = pointed ]; then export VINRA_ADDON_DIR=$addon; else unset VINRA_ADDON_DIR; fi
  if ! bash "$source/tests/e2e/run-session.sh" "$prefix/bin/vinra-sim" "$source/examples/demo.vsim" \
       "$source/tests/e2e/examples/demo.out"; then
    echo "the installed add-on ($how) does not play the demo as the build's does" >&2
    failed=1
  fi
done
if ! "$prefix/bin/vinra-catalogue" "$addon/vinra_product_db.xml" | grep -qx 'loaded: true'; then
  echo "the installed vinra-catalogue does not load the installed catalogue" >&2
  failed=1
fi
# By default, as the last run: without the installed catalogue it must fail.
rm "$addon/vinra_product_db.xml"
if (cd "$prefix" && TMPDIR=$prefix XDG_DATA_HOME=$prefix "$prefix/bin/vinra-sim" \
      "$source/examples/demo.vsim" >/dev/null 2>&1); then
  echo "the demo ran without the installed catalogue: the add-on was not the installed one" >&2
  failed=1
fi
exit $failed
