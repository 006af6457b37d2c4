#!/usr/bin/env bash
# The campaign against the fake services on loopback: from fresh folders with a fixed seed, two
# runs print the same per-level lines, equal to the committed fixture. Regenerate the fixture
# after a change that alters play:
#   blocksplash_campaign --headless --campaign --seed 10 --levels 10 --res res --writable /tmp/c > fixture
set -euo pipefail
binary=$1 res=$2 scratch=$3 fixture=$4 seed=$5 levels=$6
rm -rf "$scratch" && mkdir -p "$scratch"
for run in 1 2; do
  "$binary" --headless --campaign --seed "$seed" --levels "$levels" --res "$res" --writable "$scratch/run$run" \
      > "$scratch/lines$run.txt" 2> "$scratch/errors$run.txt" || { echo "run $run failed:"; cat "$scratch/errors$run.txt"; exit 1; }
done
diff -u "$scratch/lines1.txt" "$scratch/lines2.txt" || { echo "two runs with seed $seed differ"; exit 1; }
diff -u "$fixture" "$scratch/lines1.txt" || { echo "the campaign's lines differ from $fixture"; exit 1; }
