#!/usr/bin/env bash
# autopkgtest runs the package's own test (debian/tests/control) against the built packages, in a
# testbed unpacked from the shared chroot.
# Usage: autopkgtest.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh"

output=$PACKAGES/autopkgtest
rm -rf "$output"
autopkgtest --output-dir "$output" "$FIRST/tavelune_${VERSION}_$ARCH.changes" -- \
    unshare --tarball "$CHROOT" --release bookworm ||
    fail "autopkgtest failed (status $?): $output/log"
