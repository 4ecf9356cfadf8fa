#!/bin/sh
# Runs a test program with VANTREL_SMALL_DISK set to a folder on a file system of 64 KiB of
# its own, mounted in a user and mount namespace that ends with the test. Exit 77 (skipped)
# where the system allows no such namespace.
set -u
test_program=$1
shift
folder=$(mktemp -d) || exit 77
trap 'rmdir "$folder" 2>/dev/null' EXIT
if ! unshare -Urm sh -c "mount -t tmpfs -o size=64k tmpfs '$folder'" 2>/dev/null; then
    echo "no user namespace to mount a small file system in: skipped"
    exit 77
fi
VANTREL_SMALL_DISK=$folder exec unshare -Urm sh -c \
    'mount -t tmpfs -o size=64k tmpfs "$VANTREL_SMALL_DISK" && exec "$0" "$@"' "$test_program" "$@"
