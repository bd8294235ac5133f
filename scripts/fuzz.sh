#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang with AddressSanitizer and UBSan) and
# runs each for a fixed time, starting from its seeds in fuzz/corpus/. Any crash fails.
#   scripts/fuzz.sh            every target, 12 seconds each
#   scripts/fuzz.sh 600 merge  one target for ten minutes
# New inputs found go to build-fuzz/corpus/<target>/, crashes to build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --fuzz
seconds="${1:-12}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(field_reader data_file_loader setup_reader log_line merge key_input)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
mkdir -p build-fuzz/artifacts
for target in "${targets[@]}"; do
  echo "== fuzz $target for ${seconds}s"
  mkdir -p "build-fuzz/corpus/$target"
  "build-fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/${target}-" \
    "build-fuzz/corpus/$target" "fuzz/corpus/$target" 2>"build-fuzz/${target}.log" ||
    { tail -n 40 "build-fuzz/${target}.log"; echo "fuzz target $target failed" >&2; exit 1; }
  grep -E "^stat::number_of_executed_units" "build-fuzz/${target}.log" || true
done
