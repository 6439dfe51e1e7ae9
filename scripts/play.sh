#!/usr/bin/env bash
# Builds and opens the desktop game. Arguments go on to the game (see `--help`).
#   bash scripts/play.sh            the game in a window
#   bash scripts/play.sh --sim ...  the headless runner instead, ten seconds of game time by default;
#                                   it tells where its trace and final state went (for tests and bug reports)
#   bash scripts/play.sh --web ...  the web game in the browser
set -euo pipefail
cd "$(dirname "$0")/.."

mode=desktop
case "${1:-}" in
  --sim) mode=sim; shift ;;
  --web) mode=web; shift ;;
esac

if [ "$mode" = web ]; then
  exec bash scripts/serve-web.sh "$@"
fi

if [ "$mode" = desktop ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: no display here (DISPLAY and WAYLAND_DISPLAY are unset): play in a browser with 'bash scripts/play.sh --web', or run the game headless with 'bash scripts/play.sh --sim'" >&2
  exit 1
fi

# The game's own packages and build only: no tests, benchmarks or tools.
bash scripts/install-deps.sh --game
cmake --preset game >/dev/null

if [ "$mode" = desktop ]; then
  cmake --build --preset game -j "$(nproc)" --target wirefield
  exec ./build/game/src/app/desktop/wirefield "$@"
fi

cmake --build --preset game -j "$(nproc)" --target wirefield-sim
out="${WF_OUT_DIR:-$(mktemp -d -t wirefield-run.XXXXXX)}"
mkdir -p "$out"
frames=(--frames 600)
for arg in "$@"; do [ "$arg" = --frames ] && frames=(); done
./build/game/src/app/sim/wirefield-sim "${frames[@]}" --trace "$out/trace.jsonl" --state "$out/state.json" "$@"
echo "trace: $out/trace.jsonl"
echo "state: $out/state.json"
