#!/usr/bin/env bash
# Builds fwgt and starts it in a fresh copy of the shipped demo directory (build/demo-run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target fwgt -j"$(nproc)" >/dev/null
rm -rf build/demo-run
cp -r demo build/demo-run
cd build/demo-run
exec ../fwgt "$@"
