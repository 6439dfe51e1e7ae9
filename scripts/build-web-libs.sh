#!/usr/bin/env bash
# CI's em++ build: the whole web game (engine, game, renderer and the browser front-end), so that every
# layer stays portable to the web build. The browser test (tests/web) builds and plays the same.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh >/dev/null
