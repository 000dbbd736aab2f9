#!/usr/bin/env bash
# Installs what is needed, builds the plug-in and runs the main job: a signature captured
# through the plug-in's exports with the built-in pad stand-in (the replay pad), stored as a
# JPEG file and copied out of the image stream as a BMP, as a host does.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" release >&2
bin="$top/build/release/bin"
out=${LM_DEMO_DIR:-"$top/build/demo"}
mkdir -p "$out"
export LM_REGISTRY=${LM_REGISTRY:-"$out/registry.reg"}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$bin/lmhost" --pad "${LM_PAD_MODE:-replay}" \
    register + version + \
    capture jpeg -o "$out/signature.jpg" + \
    capture stream --format bmp -o "$out/signature.bmp"
echo "signature captured: $out/signature.jpg (JPEG) and $out/signature.bmp (BMP stream)"
