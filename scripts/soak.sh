#!/usr/bin/env bash
# The long play: the solver plays maps 1 to 5 and then the loop 3 to 5 until 1,000 orders are done,
# in the debug build (AddressSanitizer, LeakSanitizer at exit), and compares the resident memory at
# order 1,000 with order 100. Usage: scripts/soak.sh [ORDERS]
set -euo pipefail
cd "$(dirname "$0")/.."
orders=${1:-1000}
cmake --preset debug >/dev/null
cmake --build --preset debug -j 6 --target wirefield-solve
out=$(mktemp -d "${TMPDIR:-/tmp}/wirefield-soak.XXXXXX")
ASAN_OPTIONS=detect_leaks=1 ./build/debug/tools/solver/wirefield-solve --soak --orders "$orders" \
  --out "$out/soak.script"
echo "script: $out/soak.script"
