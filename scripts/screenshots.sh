#!/usr/bin/env bash
# Regenerates the pictures under docs/images with the real desktop game (under a virtual display when
# there is no display): each map as its first order begins (map1.png ... map5.png), map 1's first lesson
# with the pointing hand (map1-tutorial.png), and map 2 with its first line laid (map2-lines.png).
# Each map is opened directly: a content folder of links to the shipped one whose scene list puts that
# map first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target wirefield >/dev/null
game=./build/release/src/app/desktop/wirefield
out=docs/images
mkdir -p "$out"
work=$(mktemp -d -t wirefield-screenshots.XXXXXX)
trap 'rm -rf "$work"' EXIT

shoot() {  # shoot CONTENT SCRIPT FRAME FILE
  local run=("$game" --content "$1" --data-dir "$work/data-$RANDOM" --script "$2" --screen 720x1280
             --screenshot "$3:$4")
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then "${run[@]}"; else
    xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"; fi
}

# Frames of a script, as the runner counts them.
frames_of() {
  ./build/release/src/app/sim/wirefield-sim --content "$1" --script "$2" --state "$work/state.json" >/dev/null 2>&1
  python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['frame'])" "$work/state.json"
}
cmake --build --preset release -j 6 --target wirefield-sim >/dev/null

cat > "$work/begin.script" <<'S'
seconds 1
tap UI/OrderPanel/BeginButton
seconds 3
S
for n in 1 2 3 4 5; do
  c="$work/content-$n"
  mkdir -p "$c"
  for entry in content/*; do ln -s "$PWD/$entry" "$c/$(basename "$entry")"; done
  rm "$c/scenes.json"
  python3 - "$n" > "$c/scenes.json" <<'PY'
import json, sys
n = int(sys.argv[1])
pack = json.load(open("content/scenes.json"))
scenes = pack["scenes"]
pack["scenes"] = [scenes[0], scenes[n]] + [s for i, s in enumerate(scenes) if i not in (0, n)]
print(json.dumps(pack, indent=2))
PY
  shoot "$c" "$work/begin.script" "$(frames_of "$c" "$work/begin.script")" "$out/map$n.png"
done

# Map 1's first lesson: the caption and the hand, as a new player first sees them.
shoot content "$work/begin.script" "$(frames_of content "$work/begin.script")" "$out/map1-tutorial.png"

# Map 2's first order laid from the yellow station to House1, then its second order begun.
cat > "$work/map2.script" <<'S'
seconds 1
tap UI/OrderPanel/BeginButton
seconds 2.1
drag at world 0 1 0 to world -1.5 0 2.5 frames 20
drag at world -1.5 1 2.5 to world -3.8 0 4.2 frames 20
drag at world -3.8 1 4.2 to world -6.3 0 4.9 frames 20
seconds 0.5
tap UI/WinScreen/ContinueButton
seconds 1.5
tap UI/OrderPanel/BeginButton
seconds 3
S
shoot "$work/content-2" "$work/map2.script" "$(frames_of "$work/content-2" "$work/map2.script")" "$out/map2-lines.png"
ls -l "$out"
