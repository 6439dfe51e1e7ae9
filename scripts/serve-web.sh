#!/usr/bin/env bash
# Builds the web game and serves it on this machine only; open the printed address in a browser (a
# phone reaches it through a forwarded port, e.g. `adb reverse tcp:8080 tcp:8080`).
set -euo pipefail
cd "$(dirname "$0")/.."
site=$(bash scripts/build-web.sh)
port="${WF_WEB_PORT:-8080}"
echo "Wirefield is served at http://127.0.0.1:$port/ (Ctrl+C stops it)"
exec python3 -m http.server --bind 127.0.0.1 "$port" --directory "$site"
