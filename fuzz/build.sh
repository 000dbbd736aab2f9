#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ with clang (Debian clang and
# libclang-rt-14-dev). Usage: fuzz/build.sh [OUTPUT_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$here/build-fuzz}"
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer -fPIC -I"$here")
qt=$(pkg-config --cflags --libs Qt6Gui Qt6Svg freetype2)
gfx=("$here"/platform/gfx/{Bitmap,BmpCodec,FileBytes,JpegCodec,Metafile,MetafileSvg}.cpp)
for target in bmp_reader jpeg_loader metafile_loader; do
    # shellcheck disable=SC2086
    clang++ "${flags[@]}" "$here/fuzz/$target.cpp" "${gfx[@]}" $qt -ljpeg -ldl -o "$out/fuzz_$target"
    echo "built $out/fuzz_$target"
done
# The editor's clipboard text reader, instrumented itself and linked against the engine and
# platform libraries of a release build ($LM_BUILD, default build/release; build it first).
build="${LM_BUILD:-$here/build/release}"
# shellcheck disable=SC2086
clang++ "${flags[@]}" "$here/fuzz/clipboard_payload.cpp" "$here/editor/clipboard/ClipboardPayload.cpp" \
    "$build/engine/liblmengine.a" "$build/platform/liblmplatform.a" -L"$build/bin" -llmole \
    -Wl,-rpath,"$build/bin" $(pkg-config --cflags --libs Qt6Widgets Qt6Gui Qt6Core Qt6Svg Qt6PrintSupport) \
    -ljpeg -ldmtx -ldl -o "$out/fuzz_clipboard_payload"
echo "built $out/fuzz_clipboard_payload"
