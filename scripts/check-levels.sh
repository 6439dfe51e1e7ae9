#!/usr/bin/env bash
# Every shipped map proven, and a shorter long play under the sanitizers (needs the release and debug
# presets built):
# 1. `wirefield-author check`, optimised: each map's layout and scene file, and every order of it solved
#    by the solver from a new game started on the map (one process per map);
# 2. beside it, the optimised solver plays a new game through maps 1 to 5 and the loop 3 to 5 once more,
#    and chains the loop's lap into a script of ORDERS orders whose checks hold the money it predicts
#    after every order;
# 3. that script replayed by the optimised runner, then by the runner built with AddressSanitizer,
#    LeakSanitizer and UndefinedBehaviorSanitizer (wirefield-soak), which also compares the resident
#    memory at the last order with the one at order 24, once every map has been played and the loop's
#    maps replayed. Solving under the sanitizers takes about fifteen times as long, so the search runs
#    optimised and the sanitizers watch the play itself.
# Usage: scripts/check-levels.sh [ORDERS]   (default 100)
set -euo pipefail
cd "$(dirname "$0")/.."
orders=${1:-100}
baseline=$((orders < 24 ? orders : 24))
out=$(mktemp -d "${TMPDIR:-/tmp}/wirefield-levels.XXXXXX")
trap 'rm -rf "$out"' EXIT
start=$SECONDS

./build/release/tools/author/wirefield-author check >"$out/check.log" 2>&1 &
check=$!
if ! ./build/release/tools/solver/wirefield-solve --chain "$orders" --out "$out/levels.script" \
    >"$out/solve.log" 2>&1; then
  cat "$out/solve.log" >&2
  echo "check-levels: the solver could not play $orders orders" >&2
  wait "$check" || true
  exit 1
fi
if ! wait "$check"; then
  cat "$out/check.log" >&2
  echo "check-levels: wirefield-author check found faults" >&2
  exit 1
fi
cat "$out/check.log"
echo "check-levels: maps checked and $orders orders solved in $((SECONDS - start)) s"

if ! ./build/release/src/app/sim/wirefield-sim --script "$out/levels.script" --trace /dev/null \
    --state "$out/release.json" >"$out/release.log" 2>&1; then
  cat "$out/release.log" >&2
  echo "check-levels: the solver's play of $orders orders failed in the optimised runner" >&2
  exit 1
fi
# AddressSanitizer holds freed memory back from reuse to catch late uses of it (256 MB by default), and
# the resident figure would climb until that hold is full whatever the game does: 16 MB keeps it small
# beside the game's own memory.
if ! ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 ./build/debug/tools/solver/wirefield-soak \
    --script "$out/levels.script" --orders "$orders" --baseline "$baseline" --every 25 \
    >"$out/soak.log" 2>&1; then
  cat "$out/soak.log" >&2
  echo "check-levels: the play of $orders orders failed under the sanitizers" >&2
  exit 1
fi
cat "$out/soak.log"
echo "check-levels: $orders orders replayed (optimised and sanitizer runners) in $((SECONDS - start)) s"
