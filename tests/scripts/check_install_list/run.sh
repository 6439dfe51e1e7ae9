#!/usr/bin/env bash
# The install-list check on small projects of its own: a build that includes a header of a package the
# install script does not list fails, naming the package and the header; the same build passes once the
# package is listed; programs the scripts call and npm lock files are checked the same way.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../../../scripts/check-install-list.py"
work=$(mktemp -d -t wirefield-check-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

# A project whose one object includes fmt's and glm's headers, and whose script calls xdotool.
project="$work/project"
mkdir -p "$project/scripts" "$project/tests/web"
cat >"$project/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.20)
project(Fixture LANGUAGES CXX)
add_library(fixture STATIC fixture.cpp)
CM
printf '#include <fmt/format.h>\n#include <glm/vec3.hpp>\nint f() { return 1; }\n' >"$project/fixture.cpp"
printf '#!/usr/bin/env bash\nxdotool key Escape\n' >"$project/scripts/play.sh"
cmake -S "$project" -B "$project/build" -G Ninja >/dev/null
cmake --build "$project/build" >/dev/null

list() {  # list FILE PACKAGE...: an install script that names the packages
  { echo "packages=("; printf '  %s\n' "${@:2}"; echo ")"; } >"$1"
}
base=(build-essential cmake ninja-build g++)

# expect NAME STATUS PATTERN ARGS...: runs the check, wants the exit status and a line matching PATTERN
expect() {
  local name=$1 status=$2 pattern=$3 out code=0
  shift 3
  out=$(python3 "$check" --root "$project" "$@" 2>&1) || code=$?
  if [ "$code" -ne "$status" ] || ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL $name: exit $code (wanted $status), output:"
    echo "$out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

list "$work/missing.sh" "${base[@]}" libglm-dev xdotool
expect "a header of an unlisted package" 1 \
  "not installed by .*missing.sh: libfmt-dev \(used /usr/include/fmt/.*a header" "$work/missing.sh" "$project/build"
list "$work/no-xdotool.sh" "${base[@]}" libglm-dev libfmt-dev
expect "a program of an unlisted package" 1 "not installed by .*: xdotool \(used /usr/bin/xdotool" \
  "$work/no-xdotool.sh" "$project/build"
list "$work/complete.sh" "${base[@]}" libglm-dev libfmt-dev xdotool
expect "every package listed" 0 "every package .* is installed by" "$work/complete.sh" "$project/build"
printf 'no array here\n' >"$work/empty.sh"
expect "an install script without a package list" 1 "no packages=" "$work/empty.sh" "$project/build"

# npm: a module the lock does not name, a package without a checksum, and a download beside the lock.
cat >"$project/tests/web/package.json" <<'J'
{ "name": "fixture", "private": true, "dependencies": { "pngjs": "7.0.0" } }
J
cat >"$project/tests/web/package-lock.json" <<'J'
{ "name": "fixture", "lockfileVersion": 3, "requires": true, "packages": {
  "": { "name": "fixture", "dependencies": { "pngjs": "7.0.0" } },
  "node_modules/pngjs": { "version": "7.0.0" } } }
J
printf "const png = require('pngjs');\nconst fs = require('fs');\nconst pw = require('playwright-core');\n" \
  >"$project/tests/web/test.js"
# Spelt in two pieces, so that the check run over this project does not take the fixture's line for one.
printf '%s playwright-core install\n' "np""x" >>"$project/scripts/play.sh"
expect "a required module missing from the lock" 1 "test.js requires playwright-core" "$work/complete.sh" "$project/build"
expect "a locked package without a checksum" 1 "pngjs has no pinned version and checksum" "$work/complete.sh" "$project/build"
expect "a package runner in a script" 1 "play.sh:3: fetches npm packages outside the lock" "$work/complete.sh" "$project/build"

if [ "$failures" -gt 0 ]; then
  echo "check-install-list fixture: $failures failed"
  exit 1
fi
