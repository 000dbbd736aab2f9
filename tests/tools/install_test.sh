#!/bin/sh
# Installs the build into a temporary prefix and uses the installed tools from outside the
# build tree: lmhost captures a signature, layout-render renders a layout, the installed
# header compiles, and a C host built against the tree captures through the plug-in.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR LIBDIR (the build's CMAKE_INSTALL_LIBDIR)
set -eu
build=$1
source=$2
plugins=$3/lumora
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix
for f in bin/lmhost bin/layout-render "$plugins/lmPlugin_vEza.so" "$plugins/liblmole.so" \
         "$plugins/Direzivav_redist/vzW25COM.ocx" include/lumora/lmPlugin_vEza.h; do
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
"$prefix/bin/lmhost" version | grep -q "Location=$prefix/$plugins/" ||
    { echo "the installed lmhost did not load the installed plug-in"; exit 1; }
"$prefix/bin/layout-render" "$source/tests/data/render/pad.lma" --size 320x199 --bpp 1 \
    --invert -o back.bmp
[ "$(wc -c < back.bmp)" -eq 8022 ] || { echo "back.bmp has the wrong size"; exit 1; }
printf '#include <lumora/lmPlugin_vEza.h>\nint32_t (*fetch)(void*, int32_t) = dll_vEza_GetImageData;\nint main(void) { return fetch == 0; }\n' > header.c
cc -fsyntax-only -Wall -Wextra -Werror -I"$prefix/include" header.c
c++ -fsyntax-only -Wall -Wextra -Werror -x c++ -I"$prefix/include" header.c
# A host built as README says: the exports through dlsym, the Sys* functions from -llmole.
cat > host.c <<'HOST'
#include <dlfcn.h>
#include <lumora/lmPlugin_vEza.h>
#include <stdio.h>

int main(int argc, char** argv) {
    void* plugin = argc > 1 ? dlopen(argv[1], RTLD_NOW | RTLD_LOCAL) : NULL;
    if (!plugin)
        return fprintf(stderr, "%s\n", dlerror()), 1;
    void (*versionInfo)(BSTR*) = (void (*)(BSTR*))dlsym(plugin, "dll_vEza_VersionInfo");
    int32_t (*create)(void) = (int32_t(*)(void))dlsym(plugin, "dll_vEza_CreateSignatureAsJpegData");
    BSTR info = NULL;
    versionInfo(&info);
    const uint32_t length = SysStringLen(info);
    SysFreeString(info);
    return length > 0 && create() > 0 ? 0 : 1;
}
HOST
sanitize= # a sanitizer build's libraries need their runtime loaded first
ldd "$prefix/$plugins/liblmole.so" | grep -q libasan && sanitize=-fsanitize=address,undefined
cc -Wall -Wextra -Werror $sanitize host.c -I"$prefix/include" -L"$prefix/$plugins" -llmole \
    -Wl,-rpath,"$prefix/$plugins" -ldl -o host
# (Under the sanitizers the leak checker's own tracer fails at this host's exit; lmhost above
# ran with it.)
ASAN_OPTIONS=${sanitize:+detect_leaks=0} ./host "$prefix/$plugins/lmPlugin_vEza.so" ||
    { echo "the C host did not capture through the installed plug-in"; exit 1; }
echo "installed tree works"
