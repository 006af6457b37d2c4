#!/usr/bin/env bash
# From a fresh install, a scripted run on the virtual clock goes through the update check and the
# login screen to the home map, with no service answering: the failed update check, the visitor
# login and the offline fallback. Two seeded runs from fresh folders print the same scene tree.
set -euo pipefail
binary=$1 res=$2 scratch=$3
rm -rf "$scratch" && mkdir -p "$scratch"
printf '%s\n' "# the login screen's buttons are up once the failed update check led there" "frames 900" \
    "tap 360 420" "frames 1200" "dump" > "$scratch/home.script"
for run in 1 2; do
  "$binary" --headless --script "$scratch/home.script" --seed 3 --res "$res" --writable "$scratch/run$run" > "$scratch/tree$run.txt"
done
grep -q "^MainScene" "$scratch/tree1.txt" || { echo "the run did not reach the home map:"; head -5 "$scratch/tree1.txt"; exit 1; }
grep -q "MainLayer" "$scratch/tree1.txt" || { echo "the home scene shows no home map"; exit 1; }
diff -q "$scratch/tree1.txt" "$scratch/tree2.txt" >/dev/null || { echo "two runs differ:"; diff "$scratch/tree1.txt" "$scratch/tree2.txt" | head -20; exit 1; }
