#!/usr/bin/env bash
# Plays every line of the recorded bot replays again, one process per line and as many at once as
# the machine has cores, and compares the summary lines in the recorded order.
# usage: replay_bots.sh <blocksplash> <res dir> <writable dir> <recorded lines>
set -euo pipefail
game=$1 res=$2 writable=$3 recorded=$4

played=$(mktemp -d)
trap 'rm -rf "$played"' EXIT
n=0
while read -r _ level _ seed _; do
  n=$((n + 1))
  printf '%s %s %s\n' "$n" "$level" "$seed"
done <"$recorded" | xargs -P "$(nproc)" -n 3 sh -c \
  '"$1" --headless --autoplay "$6" --seed "$7" --res "$2" --writable "$3/$7-$6" > "$4/$5"' \
  sh "$game" "$res" "$writable" "$played" || true
actual="$played/all"
for i in $(seq 1 "$(wc -l <"$recorded")"); do cat "$played/$i" 2>/dev/null || echo "line $i: no summary"; done >"$actual"

if ! diff -u "$recorded" "$actual"; then
  echo "the bot's summary lines differ from the recorded ones (first lines recorded, then played)" >&2
  exit 1
fi
echo "$(wc -l <"$recorded") replays give the recorded summary lines"
