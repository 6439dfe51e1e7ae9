#!/usr/bin/env bash
# Every shipped map proven solvable: the optimised solver plays a new game through maps 1 to 5 and the
# loop 3 to 5 once more (24 orders), writing its play as a runner script whose checks hold the money it
# predicts after every order; the script is then replayed by the optimised runner and by the runner
# built with AddressSanitizer and UndefinedBehaviorSanitizer. Solving under the sanitizers takes about
# fifteen times as long, so the search runs optimised and the sanitizers watch the play itself.
# Usage: scripts/check-levels.sh [ORDERS]   (needs the release and debug presets built)
set -euo pipefail
cd "$(dirname "$0")/.."
orders=${1:-24}
out=$(mktemp -d "${TMPDIR:-/tmp}/wirefield-levels.XXXXXX")
trap 'rm -rf "$out"' EXIT
./build/release/tools/solver/wirefield-solve --orders "$orders" --out "$out/levels.script"
for build in release debug; do
  if ! ./build/$build/src/app/sim/wirefield-sim --script "$out/levels.script" --state "$out/$build.json" \
      >"$out/$build.log" 2>&1; then
    cat "$out/$build.log" >&2
    echo "check-levels: the solver's play of $orders orders failed in the $build runner" >&2
    exit 1
  fi
done
echo "check-levels: $orders orders solved and replayed (release and sanitizer runners)"
