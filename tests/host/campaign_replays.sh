#!/usr/bin/env bash
# From a fresh install the campaign bot plays the first levels offline with a fixed seed: its
# per-level lines equal the committed fixture, and a second run from another fresh folder prints
# the same lines, with the resources named by a relative path this time. Regenerate the fixture
# after a change that alters play:
#   blocksplash --headless --campaign --offline --seed 10 --levels 10 --res res --writable /tmp/c > fixture
set -euo pipefail
binary=$1 res=$2 scratch=$3 fixture=$4 seed=$5 levels=$6
rm -rf "$scratch" && mkdir -p "$scratch"
play() {
  local run=$1 resources=$2
  "$binary" --headless --campaign --offline --seed "$seed" --levels "$levels" --res "$resources" --writable "$scratch/run$run" \
      > "$scratch/lines$run.txt" 2> "$scratch/errors$run.txt" || { echo "run $run failed:"; cat "$scratch/errors$run.txt"; exit 1; }
}
play 1 "$res"
(cd "$(dirname "$res")" && play 2 "$(basename "$res")")
diff -u "$fixture" "$scratch/lines1.txt" || { echo "the campaign's lines differ from $fixture"; exit 1; }
diff -u "$scratch/lines1.txt" "$scratch/lines2.txt" || { echo "two runs with seed $seed differ"; exit 1; }
