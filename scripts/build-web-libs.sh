#!/usr/bin/env bash
# Builds the engine and game libraries with em++, so that they stay portable to the web build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build/web -j "$(nproc)" --target wf_engine wf_game
