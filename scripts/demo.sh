#!/usr/bin/env bash
# Builds fwgt and starts it in a fresh copy of the shipped demo directory (build/demo-run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
echo "Configuring and building build/fwgt (the first build takes about a minute) ..."
cmake --preset default >/dev/null
# The build's own progress lines, so a first build is not a blank screen.
cmake --build --preset default --target fwgt -j"$(nproc)"
rm -rf build/demo-run
cp -r demo build/demo-run
cd build/demo-run
exec ../fwgt "$@"
