#!/usr/bin/env bash
# The long play: the optimised solver plays a new game through maps 1 to 5 and the loop 3 to 5 once
# more, and chains the loop's lap into a script of ORDERS orders (default 1,000), whose checks hold the
# money it predicts after every order. The script is replayed by the optimised runner and then by the
# runner built with AddressSanitizer, LeakSanitizer (at exit) and UndefinedBehaviorSanitizer; both
# print the resident memory every 100 orders and fail when the last order's is more than 10 % above
# order 100's. Usage: scripts/soak.sh [ORDERS]
set -euo pipefail
cd "$(dirname "$0")/.."
orders=${1:-1000}
baseline=$((orders < 100 ? orders : 100))
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target wirefield-solve wirefield-soak
cmake --preset debug >/dev/null
cmake --build --preset debug -j 6 --target wirefield-soak
out=$(mktemp -d "${TMPDIR:-/tmp}/wirefield-soak.XXXXXX")
start=$SECONDS
./build/release/tools/solver/wirefield-solve --chain "$orders" --out "$out/soak.script"
echo "soak: solved and chained $orders orders in $((SECONDS - start)) s; script: $out/soak.script"
lap=$SECONDS
echo "soak: optimised runner"
./build/release/tools/solver/wirefield-soak --script "$out/soak.script" --orders "$orders" \
  --baseline "$baseline"
echo "soak: optimised replay in $((SECONDS - lap)) s"
lap=$SECONDS
# AddressSanitizer holds freed memory back from reuse to catch late uses of it (256 MB by default), and
# the resident figure would climb until that hold is full whatever the game does: 16 MB keeps it small
# beside the game's own memory.
echo "soak: sanitizer runner"
ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 ./build/debug/tools/solver/wirefield-soak \
  --script "$out/soak.script" --orders "$orders" --baseline "$baseline"
echo "soak: sanitizer replay in $((SECONDS - lap)) s; $orders orders in $((SECONDS - start)) s in all"
