#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build g++ clang libclang-rt-14-dev
  nlohmann-json3-dev libglm-dev libcli11-dev libfmt-dev libbullet-dev libfast-float-dev rapidjson-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  emscripten
  libsdl2-dev libstb-dev libgles-dev libegl-dev fonts-dejavu-core xvfb xauth xdotool
  chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The browser test's packages come through npm; a Node.js from elsewhere may bring its own npm.
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
