#!/usr/bin/env bash
# The web build computes what the native build computes: builds the save writer's table program and the
# runner with em++ (build/web-parity, with exceptions, run under node on the real file system) and
# natively (the release preset), then compares the save files' bytes and the final state hash of a played map.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
# The native side is the release preset's build, which CI has built already.
cmake --preset release -DWF_BUILD_PARITY=ON >/dev/null
cmake --build --preset release -j "$jobs" --target save_bytes wirefield-sim
emcmake cmake -S . -B build/web-parity -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-fexceptions \
  -DWF_BUILD_PARITY=ON >/dev/null
cmake --build build/web-parity -j "$jobs" --target save_bytes wirefield-sim

node="node --no-experimental-fetch"
out=build/web-parity/compare
rm -rf "$out" && mkdir -p "$out"
build/release/tests/parity/save_bytes >"$out/save-native.txt"
$node build/web-parity/tests/parity/save_bytes.js >"$out/save-web.txt"
if ! cmp -s "$out/save-native.txt" "$out/save-web.txt"; then
  echo "web-parity: the web build writes different save files (see $out)" >&2
  exit 1
fi
echo "save files: $(wc -l <"$out/save-native.txt") records, the same bytes"

script=tests/fixtures/sim/determinism.script
build/release/src/app/sim/wirefield-sim --content content --data-dir "$out/data-native" --script "$script" \
  --state "$out/state-native.json" --trace "$out/trace-native.jsonl"
$node build/web-parity/sim-node/wirefield-sim.js --content content --data-dir "$out/data-web" \
  --script "$script" --state "$out/state-web.json" --trace "$out/trace-web.jsonl"
hash_of() { grep -o '"hash": *"[0-9a-f]*"' "$1" | grep -o '[0-9a-f]\{16\}'; }
native=$(hash_of "$out/state-native.json")
web=$(hash_of "$out/state-web.json")
if [ -z "$native" ] || [ "$native" != "$web" ]; then
  echo "web-parity: final state hash native '$native', web '$web' (see $out)" >&2
  exit 1
fi
echo "state hash: $native on both builds"
