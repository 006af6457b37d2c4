#!/usr/bin/env bash
# A run without --writable writes its settings under $XDG_DATA_HOME/blocksplash and nothing in the
# folder it was started from.
set -euo pipefail
binary=$1 res=$2 scratch=$3
rm -rf "$scratch" && mkdir -p "$scratch/cwd" "$scratch/data"
cd "$scratch/cwd"
XDG_DATA_HOME="$scratch/data" "$binary" --headless --frames 30 --res "$res" >/dev/null 2>&1
[ -z "$(ls -A "$scratch/cwd")" ] || { echo "files left in the working directory: $(ls -A "$scratch/cwd")"; exit 1; }
[ -f "$scratch/data/blocksplash/UserDefault.json" ] || { echo "no UserDefault.json in the data folder"; exit 1; }
