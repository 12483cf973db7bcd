#!/usr/bin/env bash
# Builds the Debian package in build-deb/: the system layout for the prefix /usr, compiled with
# Debian's hardening flags, packaged by CPack as build-deb/tavelune_<version>_<arch>.deb.
# Usage: scripts/package.sh; then: sudo apt-get install ./build-deb/tavelune_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh --package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTAVELUNE_SYSTEM_LAYOUT=ON -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-deb --target tavelune manual debian_changelog
(cd build-deb && cpack >/dev/null)
ls build-deb/tavelune_*.deb
