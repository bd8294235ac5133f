#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, or names them when it cannot.
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

have_cmd cmake || need+=(cmake)
have_cmd g++ || need+=(g++)
have_cmd make || need+=(make)
have_pkg libncurses-dev || need+=(libncurses-dev)
if [ "${1:-}" = "--tests" ] || [ "${1:-}" = "--fuzz" ]; then
  have_pkg libgtest-dev || need+=(libgtest-dev)
  have_cmd tmux || need+=(tmux)
  have_cmd groff || need+=(groff-base)  # renders the man page in the install test
  # A private print spooler for the printing test (it skips without them).
  have_pkg cups || need+=(cups)
  have_pkg cups-client || need+=(cups-client)
  # Queues with a driver (the text-only and PDF drivers), and pdfinfo to count a PDF's pages.
  have_pkg cups-filters || need+=(cups-filters)
  have_cmd pdfinfo || need+=(poppler-utils)
  # Kills the program at each write in the crash tests.
  have_cmd strace || need+=(strace)
  # A GlusterFS volume served and mounted in namespaces of the test's own, for the test of
  # one record shared by two machines (it skips without them); iproute2 links the namespaces.
  have_cmd glusterd || need+=(glusterfs-server)
  have_cmd glusterfs || need+=(glusterfs-client)
  have_cmd ip || need+=(iproute2)
  # The install tests: systemd's own check of the user units, and the Debian package held to
  # Debian's rules (lintian) and hardening (hardening-check).
  have_cmd systemd-analyze || need+=(systemd)
  have_cmd lintian || need+=(lintian)
  have_cmd hardening-check || need+=(devscripts)
fi
if [ "${1:-}" = "--tests" ] || [ "${1:-}" = "--package" ]; then
  # scripts/package.sh: Debian's build flags, and the libraries' versions (dpkg-shlibdeps).
  have_pkg dpkg-dev || need+=(dpkg-dev)
  have_cmd file || need+=(file)
fi
if [ "${1:-}" = "--fresh" ]; then
  # scripts/fresh.sh: a minimal Debian 12 in a folder, to run the tests as a new machine would.
  have_cmd debootstrap || need+=(debootstrap)
fi
if [ "${1:-}" = "--fuzz" ]; then
  # libFuzzer and the sanitizers' runtime come with clang's compiler runtime package.
  have_cmd clang++ || need+=(clang)
  have_pkg libclang-rt-14-dev || need+=(libclang-rt-14-dev)
fi

[ ${#need[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && have_cmd apt-get; then
  echo "Installing: ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
else
  echo "Missing Debian packages: ${need[*]}" >&2
  echo "Install them with: sudo apt-get install ${need[*]}" >&2
  exit 1
fi
