#!/usr/bin/env bash
# scripts/gen_art.py run on a copy of res/ gives back the committed pictures byte for byte.
set -euo pipefail
source_dir=$1 scratch=$2
if ! /usr/bin/python3 -c "import PIL" 2>/dev/null; then
  echo "skipped: Pillow is not installed (scripts/setup installs python3-pil)"
  exit 77
fi
rm -rf "$scratch" && mkdir -p "$scratch"
cp -r "$source_dir/res" "$scratch/res"
"$source_dir/scripts/gen_art.py" "$scratch/res"
diff -r -q "$source_dir/res" "$scratch/res"
