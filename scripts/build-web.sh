#!/usr/bin/env bash
# Builds the web game with em++ and puts everything a browser fetches into one folder (default
# build/web/site): the page, the game (js + wasm), the packed content, the manifest, the icons and the
# service worker. Prints the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --web
export NODE_PATH=/usr/share/nodejs
site="${1:-build/web/site}"
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build/web -j "${WF_JOBS:-6}" --target wirefield-web >&2
mkdir -p "$site"
out=build/web/src/app/web
cp web/index.html web/manifest.webmanifest web/icon.svg "$out"/wirefield.js "$out"/wirefield.wasm \
  "$out"/wirefield.data "$site"/
for size in 192 512; do
  [ -f "$site/icon-$size.png" ] || python3 scripts/draw_web_icon.py "$size" "$site/icon-$size.png"
done
# The service worker's cache is named after the files it keeps: a new build replaces the offline copy.
stamp=$(cd "$site" && cat index.html wirefield.js wirefield.wasm wirefield.data manifest.webmanifest | sha256sum | cut -c1-16)
sed "s/@BUILD@/$stamp/" web/sw.js >"$site/sw.js"
echo "$site"
