#!/usr/bin/env bash
# Builds the Debian package in a build folder of its own (build-deb/ unless given): the system
# layout for the prefix /usr, compiled with Debian's hardening flags, packaged by CPack as
# tavelune_<version>_<arch>.deb there. Prints the package's path.
# Usage: scripts/package.sh [BUILD_FOLDER]; then: sudo apt-get install ./build-deb/tavelune_*.deb
set -euo pipefail
build=$(realpath -m -- "${1:-build-deb}")
cd "$(dirname "$0")/.."

scripts/install_deps.sh --package >&2
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTAVELUNE_SYSTEM_LAYOUT=ON -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" --target tavelune manual debian_changelog >&2
rm -f "$build"/tavelune_*.deb
(cd "$build" && cpack >/dev/null)
ls "$build"/tavelune_*.deb
