#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz (fuzzer coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one for a bounded time from its seed folders, with one
# fuzzing process per core (at most 8).
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
# Without targets it runs every tests/fuzz/*_fuzz.cpp. Findings are written to build/fuzz/tests/fuzz,
# new corpus inputs to build/fuzz/fuzz-corpus/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: seconds must be a positive whole number, not '$seconds'" >&2
  exit 2
fi
[ $# -gt 0 ] && shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

bash scripts/install-deps.sh
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DWF_SANITIZE=ON -DWF_BUILD_FUZZ=ON -DWF_BUILD_TESTS=OFF -DWF_BUILD_BENCH=OFF -DWF_BUILD_APPS=OFF \
  -DWF_FUZZ_SECONDS="$seconds" -DWF_FUZZ_JOBS="$jobs" >/dev/null
# The save loader's target keeps its files in a fresh folder under TMPDIR; a memory-backed one spares
# it the disk's syncs.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
for target in "${targets[@]}"; do
  echo "== $target: ${seconds}s"
  cmake --build build/fuzz --target "run_$target" -j "$jobs"
done
