#!/usr/bin/env bash
# Installs what is needed, builds the plug-in and runs the main job through lmhost.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" release >&2
bin="$top/build/release/bin"
out=${LM_DEMO_DIR:-"$top/build/demo"}
mkdir -p "$out"
export LM_REGISTRY="$out/registry.reg"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$bin/lmhost" version
"$bin/lmhost" settings get
