#!/usr/bin/env bash
# Runs the game. Until the desktop game exists this runs the headless game on the shipped content for
# ten seconds of game time and tells where its trace and final state went.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then shift; exec bash scripts/serve-web.sh "$@"; fi
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target wirefield-sim
out="${WF_OUT_DIR:-$(mktemp -d -t wirefield-run.XXXXXX)}"
mkdir -p "$out"
./build/release/src/app/sim/wirefield-sim --frames 600 --trace "$out/trace.jsonl" --state "$out/state.json" "$@"
echo "trace: $out/trace.jsonl"
echo "state: $out/state.json"
