#!/usr/bin/env bash
# Runs the README's test command as on a new machine: a minimal Debian 12 made in a folder
# (default /var/tmp/fwgt-fresh), the committed sources copied in, scripts/test.sh run inside
# it as root. Needs root; the folder is made anew at every run and left for a look afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
root="${1:-/var/tmp/fwgt-fresh}"
scripts/deps.sh --fresh

for mount in dev/pts dev proc; do
  if mountpoint -q "$root/$mount"; then umount "$root/$mount"; fi
done
rm -rf --one-file-system "$root"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.log" 2>&1 ||
  { tail -n 20 "$root.log" >&2; exit 1; }
mkdir -p "$root/src"
git archive HEAD | tar -x -C "$root/src"

mount --bind /dev "$root/dev"
mount -t devpts devpts "$root/dev/pts"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc" "$root/dev/pts" "$root/dev"' EXIT
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=xterm \
  bash -c 'cd /src && scripts/test.sh'
