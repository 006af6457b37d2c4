#!/usr/bin/env bash
# The campaign continues prepared saves past floor 1: it plays from the first level not passed,
# opens a floor lock with the stars it asks for, drags the map to a lock and a level high up, and
# with too few stars replays the levels below three stars, lowest first and each once, before
# the run ends naming the floor and the stars. The lines checked are the bot's steps, whatever
# the board bot makes of each battle. The test build's campaign against the fake services goes
# past the same lock high up, where the home map asks the server for the sign-in and the kitchen.
set -euo pipefail
binary=$1 services_binary=$2 save=$3 res=$4 scratch=$5
rm -rf "$scratch" && mkdir -p "$scratch"

# n copies of the star count s.
stars() { local s=$1 n=$2; for ((i = 0; i < n; ++i)); do printf '%s ' "$s"; done; }

# Copies of the resources: in "no_lock_button" the lock's button is named otherwise, so the lock
# has none; in "short" the first floor lock asks for more stars than fifteen levels hold, and in
# "lanterns" the replay list's level buttons are also named otherwise, so the list lacks them.
mkdir -p "$scratch/res"
cp -r "$res/." "$scratch/res/no_lock_button"
sed -i 's/"Button_5"/"Button_5_renamed"/' "$scratch/res/no_lock_button/ui/main_yun.json"
grep -q '"Button_5_renamed"' "$scratch/res/no_lock_button/ui/main_yun.json" || { echo "the lock layout has changed"; exit 1; }
cp -r "$res/." "$scratch/res/short"
sed -i 's/{"ID": 1, "FLOORID": 2, "STARNUM": 30}/{"ID": 1, "FLOORID": 2, "STARNUM": 46}/' "$scratch/res/short/data/FloorOpen.json"
grep -q '"STARNUM": 46' "$scratch/res/short/data/FloorOpen.json" || { echo "the floor-open table has changed"; exit 1; }
cp -r "$scratch/res/short/." "$scratch/res/lanterns"
sed -i 's/"Button_denglong_0"/"Button_denglong_renamed"/' "$scratch/res/lanterns/ui/Award_not_pass_denglong"[12].json
[ "$(grep -l '"Button_denglong_renamed"' "$scratch/res/lanterns/ui/Award_not_pass_denglong"[12].json | wc -l)" -eq 2 ] ||
  { echo "the replay list's rows have changed"; exit 1; }

# play NAME RES LEVELS LOCK ENERGY STARS...: the campaign offline (with the services when
# $with_services is set) on a save of those stars up to level LEVELS; its lines must match the
# patterns in $scratch/NAME.expected, one per line.
with_services=
play() {
  local name=$1 resources=$2 levels=$3 lock=$4 energy=$5
  shift 5
  "$save" "$resources" "$scratch/$name" "$lock" "$energy" "$@"
  local run=("$binary" --offline)
  [ -z "$with_services" ] || run=("$services_binary")
  "${run[@]}" --headless --campaign --seed 10 --levels "$levels" --res "$resources" --writable "$scratch/$name" \
      > "$scratch/$name.txt" 2> "$scratch/$name.errors" || { echo "$name: the run failed:"; cat "$scratch/$name.errors"; exit 1; }
  local expected="$scratch/$name.expected"
  if [ "$(wc -l < "$scratch/$name.txt")" -ne "$(wc -l < "$expected")" ] ||
     ! paste -d '\n' "$expected" "$scratch/$name.txt" | while IFS= read -r pattern && IFS= read -r line; do
         [[ $line =~ ^$pattern$ ]] || { echo "$name: \"$line\" does not match \"$pattern\""; exit 1; }
       done; then
    echo "$name: the lines differ from the expected ones:"; cat "$scratch/$name.txt"; exit 1
  fi
}
result='result (won|lost) .*'
totals='campaign passed .*'

printf '%s\n' "level 13 $result" "$totals" > "$scratch/continues.expected"
play continues "$res" 13 1 30 $(stars 3 12)

# Out of energy at the lock: the popup the cat opens behind it waits for the energy to come back.
printf '%s\n' "floor 2 opened stars 30 needed 30" "level 16 $result" "$totals" > "$scratch/opens.expected"
play opens "$res" 16 1 0 $(stars 2 15)

# Level 60 waits at the fourth lock, on the floor below it: the map opens far below both.
printf '%s\n' "floor 5 opened stars 180 needed 135" "level 61 $result" "$totals" > "$scratch/far_up.expected"
play far_up "$res" 61 4 30 $(stars 3 60)
cp "$scratch/far_up.expected" "$scratch/far_up_with_services.expected"
with_services=1 play far_up_with_services "$res" 61 4 30 $(stars 3 60)

printf '%s\n' "replay 4 $result" "replay 9 $result" "floor 2 locked stars 4[345] needed 46" "$totals" > "$scratch/short.expected"
cp "$scratch/short.expected" "$scratch/lanterns.expected"
play short "$scratch/res/short" 16 1 30 3 3 3 2 3 3 3 3 2 $(stars 3 6)
play lanterns "$scratch/res/lanterns" 16 1 30 3 3 3 2 3 3 3 3 2 $(stars 3 6)

# A lock without its button fails the run naming the home map and the button.
"$save" "$scratch/res/no_lock_button" "$scratch/no_lock_button" 1 30 $(stars 2 15)
if "$binary" --headless --campaign --offline --seed 10 --levels 16 --res "$scratch/res/no_lock_button" \
    --writable "$scratch/no_lock_button" > "$scratch/no_lock_button.txt" 2> "$scratch/no_lock_button.errors"; then
  echo "no_lock_button: the campaign passed a lock without its button"; exit 1
fi
grep -q "^campaign: .*MainLayer.*Button_5" "$scratch/no_lock_button.errors" || {
  echo "no_lock_button: the failure does not name the screen and the button:"; cat "$scratch/no_lock_button.errors"; exit 1; }
