#!/usr/bin/env bash
# Makes the tarball of a clean Debian 12 system (debootstrap's minbase, from the archive that apt
# uses, deb.debian.org), which the package builds unpack afresh for each build and piuparts and
# autopkgtest start from. It is made once and kept where it is written; give another path to make
# another. Needs root.
# Usage: scripts/make_chroot.sh TARBALL   (a .tar.gz)
set -euo pipefail
tarball=$(realpath -m -- "$1")
[ -s "$tarball" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    echo "make_chroot: debootstrap needs root" >&2
    exit 1
fi
mirror=${TAVELUNE_MIRROR:-http://deb.debian.org/debian}
root=$(mktemp -d "$(dirname "$tarball")/chroot.XXXXXX")
trap 'rm -rf --one-file-system "$root"' EXIT
chmod 755 "$root" # the system's root folder, whoever unpacks it
echo "make_chroot: debootstrap bookworm from $mirror into $root" >&2
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
    { cat "$root.log" >&2; exit 1; }
rm -f "$root.log"
chroot "$root" apt-get clean
tar -C "$root" --numeric-owner -czf "$tarball.part" .
mv "$tarball.part" "$tarball"
echo "make_chroot: $tarball" >&2
