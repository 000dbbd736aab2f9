#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# A no-op when all are present; works as root and through sudo.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev qt6-translations-l10n
    libjpeg62-turbo-dev libdmtx-dev
    libemf2svg-dev libwmf-dev fonts-urw-base35
    libgtest-dev libgmock-dev libbenchmark-dev libvips-dev
    fonts-liberation2 fontconfig
    binutils
    zbar-tools dmtx-utils
    xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
