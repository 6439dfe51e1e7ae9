#!/usr/bin/env bash
# The web build's figures, side by side with the desktop's in one run: the download sizes (gzip -9), the
# busy map's game step as WebAssembly under node against the same program built natively (alternating
# runs, medians), and the first frame of map 1 after the page began to load in headless chromium.
#   bash scripts/bench-web.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
export NODE_PATH=/usr/share/nodejs
site=$(bash scripts/build-web.sh)
cmake --build build/web -j "${WF_JOBS:-6}" --target busy_map_step >&2
cmake --preset release >/dev/null
cmake --build --preset release -j "${WF_JOBS:-6}" --target busy_map_step >&2

gz() { gzip -9c "$@" | wc -c; }
code=$(( $(gz "$site/wirefield.js") + $(gz "$site/wirefield.wasm") ))
all=0
for f in "$site"/*; do all=$(( all + $(gz "$f") )); done
echo "download (gzip -9): wasm $(gz "$site/wirefield.wasm") B + js $(gz "$site/wirefield.js") B = $code B;" \
  "content $(gz "$site/wirefield.data") B; first visit, every file: $all B"

native=()
wasm=()
median_of() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for ((i = 0; i < runs; ++i)); do
  native+=("$(./build/release/bench/busy_map_step 9 100 | sed 's/.*"median_us":\([0-9.]*\).*/\1/')")
  wasm+=("$(node --no-experimental-fetch build/web/bench/busy_map_step.js 9 100 | sed 's/.*"median_us":\([0-9.]*\).*/\1/')")
done
n=$(median_of "${native[@]}")
w=$(median_of "${wasm[@]}")
echo "busy map step (100 poles, 300 trees), median of $runs runs: native $n us, wasm (node) $w us," \
  "ratio $(awk -v a="$w" -v b="$n" 'BEGIN {printf "%.2f", a / b}')"

if [ -x /usr/lib/chromium/chromium ]; then
  home=$(mktemp -d -t wirefield-web-home.XXXXXX)
  trap 'rm -rf "$home"' EXIT
  (cd tests/web && { [ -d node_modules/playwright-core ] || HOME="$home" npm ci --no-audit --no-fund --loglevel=error; } &&
   HOME="$home" node first_frame.js "$PWD/../../$site" "$runs")
fi
