#!/bin/sh
# Installs the build into a temporary prefix and uses the installed tools from outside the
# build tree: lmhost captures a signature, layout-render renders a layout, and the installed
# header compiles.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix
for f in bin/lmhost bin/layout-render lib/lumora/lmPlugin_vEza.so lib/lumora/liblmole.so \
         lib/lumora/Direzivav_redist/vzW25COM.ocx include/lumora/lmPlugin_vEza.h; do
    [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
mkdir "$work/run"
cd "$work/run"
unset LD_LIBRARY_PATH LM_PAD_MODE LM_PAD_LOG LM_PAD_FAIL LM_HOST_DIR LM_BIN_DIR
export LM_REGISTRY="$work/registry.reg" QT_QPA_PLATFORM=offscreen
export FONTCONFIG_FILE="$source/resources/fonts.conf" # the fonts every test measures with
"$prefix/bin/lmhost" register + capture jpeg -o sig.jpg + capture stream --format bmp -o sig.bmp
[ "$(head -c 2 sig.bmp)" = BM ] || { echo "sig.bmp is not a BMP"; exit 1; }
[ -s sig.jpg ] || { echo "sig.jpg is empty"; exit 1; }
"$prefix/bin/lmhost" version | grep -q "Location=$prefix/lib/lumora/" ||
    { echo "the installed lmhost did not load the installed plug-in"; exit 1; }
"$prefix/bin/layout-render" "$source/tests/data/render/pad.lma" --size 320x199 --bpp 1 \
    --invert -o back.bmp
[ "$(wc -c < back.bmp)" -eq 8022 ] || { echo "back.bmp has the wrong size"; exit 1; }
printf '#include <lumora/lmPlugin_vEza.h>\nint32_t (*fetch)(void*, int32_t) = dll_vEza_GetImageData;\nint main(void) { return fetch == 0; }\n' > header.c
cc -fsyntax-only -Wall -Wextra -Werror -I"$prefix/include" header.c
c++ -fsyntax-only -Wall -Wextra -Werror -x c++ -I"$prefix/include" header.c
echo "installed tree works"
