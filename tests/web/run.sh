#!/usr/bin/env bash
# The browser test of the web game: builds the game (scripts/build-web.sh), installs the test's npm
# packages when they are missing, then drives Debian's chromium headless (web_game_test.js).
# Exit 77 (skipped) only when chromium is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
chromium="${WF_CHROMIUM:-/usr/lib/chromium/chromium}"
if [ ! -x "$chromium" ]; then
  echo "SKIPPED: no chromium at $chromium (bash scripts/install-deps.sh installs it)"
  exit 77
fi
site=$(bash "$root/scripts/build-web.sh" "$root/build/web/site")
# Chromium and npm write into the home folder: a fresh one, never the real one.
home=$(mktemp -d -t wirefield-web-home.XXXXXX)
trap 'rm -rf "$home"' EXIT
export HOME="$home"
if [ ! -d "$here/node_modules/playwright-core" ] || [ ! -d "$here/node_modules/pngjs" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
cd "$here"
# The test file to run (default the game test); tests/CMakeLists.txt runs each as its own test.
node "${1:-web_game_test.js}" "$site"
