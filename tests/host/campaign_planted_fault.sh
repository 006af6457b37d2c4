#!/usr/bin/env bash
# A planted fault: the result screen's Next button is hidden in the resources. The campaign must
# fail on its first passed level, naming that screen and that button.
set -euo pipefail
binary=$1 res=$2 scratch=$3
rm -rf "$scratch" && mkdir -p "$scratch"
cp -r "$res" "$scratch/res"
python3 - "$scratch/res/ui/battle_result_success.json" <<'PY'
import json, sys
path = sys.argv[1]
layout = json.load(open(path))
def hide(node):
    if isinstance(node, dict):
        if node.get("name") == "Button_next_1":
            node["visible"] = False
            return True
        return any(hide(v) for v in node.values())
    if isinstance(node, list):
        return any(hide(v) for v in node)
    return False
assert hide(layout), "no Button_next_1 in the result layout"
json.dump(layout, open(path, "w"))
PY
if "$binary" --headless --campaign --offline --seed 10 --levels 1 --res "$scratch/res" --writable "$scratch/run" \
    > "$scratch/lines.txt" 2> "$scratch/errors.txt"; then
  echo "the campaign passed with the result screen's Next button hidden"; exit 1
fi
grep -q "^campaign: .*GameResultLayer.*Button_next_1" "$scratch/errors.txt" || {
  echo "the failure does not name the screen and the button:"; cat "$scratch/errors.txt"; exit 1; }
