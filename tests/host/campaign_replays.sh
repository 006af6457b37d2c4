#!/usr/bin/env bash
# From a fresh install the campaign bot plays the first levels offline with a fixed seed: its
# per-level lines equal the committed fixture, and a second run from another fresh folder prints
# the same lines. The resources are named by an absolute path, as ctest does (a relative one plays
# differently). Regenerate the fixture after a change that alters play:
#   blocksplash --headless --campaign --offline --seed 10 --levels 10 --res "$PWD/res" --writable /tmp/c > fixture
set -euo pipefail
binary=$1 res=$2 scratch=$3 fixture=$4 seed=$5 levels=$6
rm -rf "$scratch" && mkdir -p "$scratch"
for run in 1 2; do
  "$binary" --headless --campaign --offline --seed "$seed" --levels "$levels" --res "$res" --writable "$scratch/run$run" \
      > "$scratch/lines$run.txt" 2> "$scratch/errors$run.txt" || { echo "run $run failed:"; cat "$scratch/errors$run.txt"; exit 1; }
done
diff -u "$fixture" "$scratch/lines1.txt" || { echo "the campaign's lines differ from $fixture"; exit 1; }
diff -u "$scratch/lines1.txt" "$scratch/lines2.txt" || { echo "two runs with seed $seed differ"; exit 1; }
