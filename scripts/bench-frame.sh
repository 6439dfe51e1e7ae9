#!/usr/bin/env bash
# Times the desktop game's whole frame (game step, draw list, GL submission, GL drawing) on a busy map:
# 100 placed poles with their wires and 300 trees, made from the shipped templates (engine parts only,
# as the drawing sees them), at 720x1280. Under a virtual display when there is no display.
# Usage: scripts/bench-frame.sh [frames, default 600]
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-600}
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target wirefield >/dev/null
dir=$(mktemp -d -t wirefield-bench-map.XXXXXX)
trap 'rm -rf "$dir"' EXIT
python3 - "$dir" <<'PY'
import json, os, sys
out = sys.argv[1]
content = os.path.abspath("content")
engine_types = {"Animator", "BoxCollider", "Button", "Camera", "Canvas", "CapsuleCollider", "Image", "LineRenderer",
                "MeshRenderer", "ParticleSystem", "SphereCollider", "Text", "UIRect"}
def template(name):
    with open(os.path.join(content, "templates", name + ".json")) as f:
        return json.load(f)["object"]
def engine_parts(node):
    node.pop("active", None)
    node["components"] = [dict((k, v) for k, v in c.items() if k != "enabled")
                          for c in node.get("components", []) if c["type"] in engine_types]
    for child in node.get("children", []):
        engine_parts(child)
    return node
objects = [
    {"name": "Camera", "position": [0, 30, -30], "rotation": [50, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "Ground", "scale": [60, 1, 60],
     "components": [{"type": "MeshRenderer", "mesh": "ground", "color": [0.5, 0.8, 0.4]}]},
]
poles = ["yellow_pole", "blue_pole", "red_pole"]
for i in range(100):
    pole = engine_parts(template(poles[i % 3]))
    x, z = (i % 10) * 4.0 - 18.0, (i // 10) * 4.0 - 18.0
    pole["name"], pole["position"] = "Pole%d" % i, [x, 0, z]
    for child in pole.get("children", []):
        if child["name"].startswith("Wire") and child["components"]:
            child["components"][0]["positions"] = [[x - 4, 2.1, z], [x, 2.1, z]]
    objects.append(pole)
crowns = ["tree_crown_round", "tree_crown_tall", "tree_crown_twin"]
for i in range(300):
    tree = engine_parts(template("tree"))
    tree["name"], tree["position"] = "Tree%d" % i, [(i % 20) * 3.0 - 29.0, 0, (i // 20) * 3.0 - 22.0]
    for child in tree.get("children", []):
        if child["name"] == "Branches":
            child["children"] = [engine_parts(template(crowns[i % 3]))]
    objects.append(tree)
os.makedirs(os.path.join(out, "scenes"))
with open(os.path.join(out, "scenes", "bench.json"), "w") as f:
    json.dump({"objects": objects}, f)
with open(os.path.join(content, "scenes.json")) as f:
    scenes = json.load(f)
scenes["scenes"] = ["scenes/bench.json"]
with open(os.path.join(out, "scenes.json"), "w") as f:
    json.dump(scenes, f)
for shared in ("fonts", "meshes", "templates"):
    if os.path.isdir(os.path.join(content, shared)):
        os.symlink(os.path.join(content, shared), os.path.join(out, shared))
PY
run=(./build/release/src/app/desktop/wirefield --content "$dir" --data-dir "$dir/data" --screen 720x1280 --bench-frames "$frames" "${@:2}")
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "${run[@]}"
else
  xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"
fi
