#!/usr/bin/env bash
# The web font's subset: made from the real tree it keeps every glyph the atlas bakes; a drawn text
# (a string in a content file or in the sources, escapes included) with a character the atlas does not
# bake fails the build and names it, while comments and baked signs pass.
# Exit 77 (skipped) when the system's python has no fonttools (bash scripts/install-deps.sh installs it).
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
python=/usr/bin/python3
if ! "$python" -c 'import fontTools' 2>/dev/null; then
  echo "SKIPPED: $python has no fontTools (python3-fonttools)"
  exit 77
fi
work=$(mktemp -d -t wirefield-subset.XXXXXX)
trap 'rm -rf "$work"' EXIT
subset() { "$python" "$root/scripts/subset-font.py" "$root/src/app/render/font_atlas.cpp" \
             "$root/content/fonts/DejaVuSans.ttf" "$work/out.ttf" "$@"; }
failures=0

# The real content and sources: the subset is made, keeps its licence and is far smaller than the font.
subset "$root/content" "$root/src"
"$python" - "$work/out.ttf" "$root/content/fonts/DejaVuSans.ttf" <<'PY' || failures=$((failures + 1))
import os, sys
from fontTools.ttLib import TTFont
small, full = sys.argv[1], sys.argv[2]
cmap = TTFont(small).getBestCmap()
missing = [hex(c) for c in [0x41, 0xE9, 0x21BB, 0x2699, 0x26A1] if c not in cmap]
assert not missing, f'subset lacks {missing}'
assert TTFont(small)['name'].getDebugName(13), 'the licence text was dropped'
assert os.path.getsize(small) * 10 < os.path.getsize(full), 'the subset is not much smaller'
PY

# name | file | contents | expected exit | text the error names
cases=(
  "unbaked sign in a content text|texts/ui.json|{\"text\": \"Snow \u2603\"}|1|U+2603"
  "unbaked sign spelt as an escape in code|src/a.cpp|const char* k = \"Snow \\\\u2603\";|1|U+2603"
  "unbaked sign as UTF-8 bytes in code|src/b.cpp|const char* k = \"Snow \\\\xE2\\\\x98\\\\x83\";|1|U+2603"
  "unbaked sign in a comment only|src/c.cpp|// Snow \u2603 is never drawn|0|"
  "baked signs and Latin-1|texts/ok.json|{\"text\": \"\u21bb Caf\u00e9 \u26a1\"}|0|"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name file contents want names <<<"$case"
  dir="$work/case"
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir/$file")"
  printf '%b\n' "$contents" >"$dir/$file"
  set +e
  message=$(subset "$dir" 2>&1)
  got=$?
  set -e
  if [ "$got" != "$want" ] || { [ -n "$names" ] && ! grep -q "$names" <<<"$message"; }; then
    echo "FAIL: $name: exit $got (want $want): $message"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
done
exit $((failures > 0))
