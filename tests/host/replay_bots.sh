#!/usr/bin/env bash
# Plays every line of the recorded bot replays again and compares the summary lines.
# usage: replay_bots.sh <blocksplash> <res dir> <writable dir> <recorded lines>
set -euo pipefail
game=$1 res=$2 writable=$3 recorded=$4

actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
while read -r _ level _ seed _; do
  "$game" --headless --autoplay "$level" --seed "$seed" --res "$res" --writable "$writable/$seed-$level"
done <"$recorded" >"$actual"

if ! diff -u "$recorded" "$actual"; then
  echo "the bot's summary lines differ from the recorded ones (first lines recorded, then played)" >&2
  exit 1
fi
echo "$(wc -l <"$recorded") replays give the recorded summary lines"
