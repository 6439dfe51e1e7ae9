#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing. Safe to run again.
#   bash scripts/install-deps.sh          everything the builds, tests and CI use
#   bash scripts/install-deps.sh --game   only what building and playing the desktop game and the runner need
#   bash scripts/install-deps.sh --web    only what building and serving the web game needs
# scripts/check-install-list.sh (run by CI after its builds) proves that the first list is complete:
# every header, library and program the builds and tests used comes from a package named here or one
# that these pull in.
set -euo pipefail

# Everything: the game's packages, then the tests', benchmarks', web build's, fuzzing's and the checks'.
packages=(
  build-essential cmake ninja-build g++ pkgconf
  nlohmann-json3-dev libglm-dev libcli11-dev libfmt-dev libfast-float-dev libsdl2-dev libstb-dev libgles-dev
  libegl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev rapidjson-dev
  emscripten nodejs python3 python3-fonttools
  clang libclang-rt-14-dev
  fonts-dejavu-core xvfb xauth xdotool chromium
)

# The desktop game and the headless runner (scripts/play.sh, the `game` preset).
game_packages=(
  build-essential cmake ninja-build g++
  nlohmann-json3-dev libglm-dev libcli11-dev libfmt-dev libfast-float-dev libsdl2-dev libstb-dev libgles-dev
)

# The web game (scripts/build-web.sh and scripts/play.sh --web): em++ and its node, the libraries the
# game compiles in, python3 for the icons and the local web server, fonttools for the font's subset.
web_packages=(
  cmake ninja-build emscripten nodejs python3 python3-fonttools
  nlohmann-json3-dev libglm-dev libcli11-dev libfmt-dev libfast-float-dev libstb-dev
)

wanted=("${packages[@]}")
case "${1:-}" in
  "") ;;
  --game) wanted=("${game_packages[@]}") ;;
  --web) wanted=("${web_packages[@]}") ;;
  *) echo "install-deps.sh: unknown option '$1' (use --game, --web or nothing)" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The browser test installs its npm packages with npm ci (tests/web/package-lock.json). Debian's nodejs
# comes without npm (its own package); a Node.js from elsewhere may bring its own npm.
if [ "${1:-}" = "" ] && ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
