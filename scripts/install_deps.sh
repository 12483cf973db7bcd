#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing need, if any are missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools fonts-ipaexfont-gothic
    xvfb xdotool x11-utils imagemagick python3 python3-pil desktop-file-utils appstream
    libglib2.0-bin libxcb1-dev clang libclang-rt-14-dev valgrind
    at-spi2-core dbus-daemon dbus-bin dbus-session-bus-common python3-pyatspi python3-gi
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
